#pragma once

#include <string>
#include <string_view>

#include "session/rest/RestClient.h"

namespace Korvell::Games::Carrom {

// Carrom's REST calls: the check-in ("checkGame") and the reconnection lookup
// ("reconnection"), each a JSON POST to the active build configuration's apiURL followed
// directly by the endpoint. Exactly one callback runs, on the main thread; without a
// configuration the failure runs at once. Process-wide (Instance); main thread.
class APIManager {
  public:
    using Success = Session::RestClient::Success;
    using Failure = Session::RestClient::Failure;

    struct APIEndPoints {
        static constexpr std::string_view checkIn = "checkGame";
        static constexpr std::string_view reconnection = "reconnection";
    };

    static APIManager& Instance();

    void CheckIn(const std::string& data, Success onSuccess, Failure onFailed);
    void Reconnect(const std::string& data, Success onSuccess, Failure onFailed);

    // Replaces the HTTP client (tests); an empty transport restores the libcurl client.
    void SetTransport(Session::RestClient::Transport transport) { client_.SetTransport(std::move(transport)); }

  private:
    APIManager() = default;
    void PostTo(const char* what, std::string_view endpoint, const std::string& data, Success onSuccess,
                Failure onFailed);

    Session::RestClient client_{"CarromAPIManager"};
};

}  // namespace Korvell::Games::Carrom
