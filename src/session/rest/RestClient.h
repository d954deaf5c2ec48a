#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Korvell::Session {

// Every game's REST calls (check-in, reconnection lookup, reports): a JSON POST with
// exactly one of the two callbacks run later, on the main thread: success with the
// answer's body, failure with an error text (transport error, HTTP error status, or a
// request that could not be sent). One shared state per call guarantees the single
// callback even from a transport that breaks its contract (two callbacks, or a throw
// after a callback). A callback that throws ends itself only. No retry. Main thread.
class RestClient {
  public:
    using Success = std::function<void(const std::string& body)>;
    using Failure = std::function<void(const std::string& error)>;
    using Headers = std::vector<std::pair<std::string, std::string>>;
    // Sends one POST; must call exactly one callback later, on the main thread.
    using Transport = std::function<void(const std::string& url, const std::string& body,
                                         const Headers& headers, Success onSuccess, Failure onFailure)>;

    // `owner` names the caller in log lines ("LudoApiManager").
    explicit RestClient(std::string owner) : owner_(std::move(owner)) {}

    // `what` names the call in log lines; the body is never logged (it carries the token).
    void Post(const char* what, const std::string& url, const std::string& body, const Headers& headers,
              Success onSuccess, Failure onFailed);
    // Runs `onFailed` with `error` now (nothing to call), under the same rules.
    void FailNow(const char* what, const Failure& onFailed, const std::string& error) const;

    // Replaces the HTTP client (tests); an empty transport restores the libcurl client.
    void SetTransport(Transport transport) { transport_ = std::move(transport); }

    // The HTTP status of a failure the HTTP client reported for an error status
    // ("HTTP error 400" gives 400); nullopt for transport failures.
    static std::optional<int> HttpStatusOf(const std::string& error);

  private:
    std::string owner_;
    Transport transport_;
};

}  // namespace Korvell::Session
