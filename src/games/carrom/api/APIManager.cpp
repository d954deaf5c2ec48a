/*
 * Sends carrom's two REST calls through one shared client. CheckIn and Reconnect differ only in
 * label and endpoint and both end in PostTo, which reads the active configuration anew on each
 * call, so a changed configuration applies to the next request.
 */
#include "games/carrom/api/APIManager.h"

#include "games/carrom/launcher/CarromEnvConfig.h"

namespace Korvell::Games::Carrom {

APIManager& APIManager::Instance() {
    static APIManager instance;
    return instance;
}

void APIManager::CheckIn(const std::string& data, Success onSuccess, Failure onFailed) {
    PostTo("CheckIn", APIEndPoints::checkIn, data, std::move(onSuccess), std::move(onFailed));
}

void APIManager::Reconnect(const std::string& data, Success onSuccess, Failure onFailed) {
    PostTo("Reconnect", APIEndPoints::reconnection, data, std::move(onSuccess), std::move(onFailed));
}

void APIManager::PostTo(const char* what, std::string_view endpoint, const std::string& data, Success onSuccess,
                        Failure onFailed) {
    if (const auto& config = CarromEnvConfig::activeConfig) {
        // The endpoint is appended without a separator, so apiURL has to end with its own.
        client_.Post(what, config->apiURL + std::string(endpoint), data, {}, std::move(onSuccess),
                     std::move(onFailed));
    } else {
        client_.FailNow(what, onFailed, "no active build configuration");
    }
}

}  // namespace Korvell::Games::Carrom
