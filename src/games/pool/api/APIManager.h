#pragma once

#include <string>

#include "session/rest/RestClient.h"

namespace Korvell::Games::Pool {

// Pool's REST calls: the check-in ("checkGame") and the reconnection lookup
// ("reconnection"), posted to the active build configuration's apiURL followed directly
// by the endpoint. Without an active configuration nothing is sent and the failure runs
// at once. Process-wide (Instance); main thread.
class APIManager {
  public:
    static constexpr const char* checkIn = "checkGame";
    static constexpr const char* reconnection = "reconnection";

    static APIManager& Instance();

    void CheckIn(const std::string& data, Session::RestClient::Success onSuccess, Session::RestClient::Failure onFailed);
    void Reconnect(const std::string& data, Session::RestClient::Success onSuccess,
                   Session::RestClient::Failure onFailed);

    Session::RestClient& Client() { return client_; }

  private:
    void Post(const char* endpoint, const std::string& data, Session::RestClient::Success onSuccess,
              Session::RestClient::Failure onFailed);
    Session::RestClient client_{"APIManager"};
};

}  // namespace Korvell::Games::Pool
