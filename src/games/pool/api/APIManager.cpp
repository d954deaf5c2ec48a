/*
 * Sends Pool's two requests through one REST client. CheckIn and Reconnect differ only in their
 * endpoint; both hand over to Post, which needs an active build configuration.
 */
#include "games/pool/api/APIManager.h"

#include "games/pool/launcher/PoolEnvConfig.h"

namespace Korvell::Games::Pool {

APIManager& APIManager::Instance() {
    static APIManager instance;
    return instance;
}

void APIManager::CheckIn(const std::string& data, Session::RestClient::Success onSuccess,
                         Session::RestClient::Failure onFailed) {
    Post(checkIn, data, std::move(onSuccess), std::move(onFailed));
}

void APIManager::Reconnect(const std::string& data, Session::RestClient::Success onSuccess,
                           Session::RestClient::Failure onFailed) {
    Post(reconnection, data, std::move(onSuccess), std::move(onFailed));
}

void APIManager::Post(const char* endpoint, const std::string& data, Session::RestClient::Success onSuccess,
                      Session::RestClient::Failure onFailed) {
    // Read anew for each request, so a changed configuration applies from the next call on.
    const auto& config = PoolEnvConfig::activeConfig;
    if (!config) {
        // Reporting through the client means the caller still gets its failure callback instead of
        // waiting for an answer to a request that was never sent.
        client_.FailNow(endpoint, onFailed, "no active build configuration");
        return;
    }
    // The body carries the player's token: only the address is logged.
    client_.Post(endpoint, config->apiURL + endpoint, data, {{"Content-Type", "application/json"}},
                 std::move(onSuccess), std::move(onFailed));
}

}  // namespace Korvell::Games::Pool
