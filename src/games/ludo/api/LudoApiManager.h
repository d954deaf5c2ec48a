#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "session/rest/RestClient.h"

namespace Korvell::Games::Ludo {

struct Table;

// Ludo's REST calls: check-in, reconnection lookup and the issue report, each a JSON
// POST to the active build configuration's address followed by its APIEndPoints path.
// Exactly one of the two callbacks runs, on the main thread: success with the answer's
// body, failure with an error text (transport error, HTTP error status, or no
// configuration to call). No retry. Process-wide (Instance); call on the main thread.
class LudoApiManager {
  public:
    using Success = Session::RestClient::Success;
    using Failure = Session::RestClient::Failure;
    using Headers = Session::RestClient::Headers;
    // Sends one POST; must call exactly one callback later, on the main thread.
    using Transport = Session::RestClient::Transport;

    static LudoApiManager& Instance();

    void CheckIn(const std::string& data, Success onSuccess, Failure onFailed);
    void Reconnect(const std::string& data, Success onSuccess, Failure onFailed);
    // Adds the "Authorization" header with the table's auth token (never logged).
    void ReportAnIssue(const std::string& data, Success onSuccess, Failure onFailed, const Table& table);

    // Replaces the HTTP client (tests); an empty transport restores the libcurl client.
    void SetTransport(Transport transport);

  private:
    LudoApiManager() = default;

    Session::RestClient client_{"LudoApiManager"};
};

}  // namespace Korvell::Games::Ludo
