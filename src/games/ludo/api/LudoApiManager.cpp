/*
 * Sends Ludo's check-in, reconnection and issue report as POST calls through one shared client.
 * Each call reads the active configuration when it is made, joins a base address with a fixed
 * path, and hands the caller's two callbacks to the client.
 */
#include "games/ludo/api/LudoApiManager.h"

#include "common/debugger/Debug.h"
#include "games/ludo/api/APIEndPoints.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/Table.h"


namespace Korvell::Games::Ludo {

LudoApiManager& LudoApiManager::Instance() {
    static LudoApiManager instance;
    return instance;
}

// The client belongs to the single instance, so a new transport serves all three calls.
void LudoApiManager::SetTransport(Transport transport) {
    client_.SetTransport(std::move(transport));
}

void LudoApiManager::CheckIn(const std::string& data, Success onSuccess, Failure onFailed) {
    const auto& config = LudoEnvConfig::activeConfig;
    // Without a configuration there is no address to post to, so the failure goes through the
    // client's FailNow and nothing is posted.
    if (!config) {
        client_.FailNow("CheckIn", onFailed, "no active build configuration");
        return;
    }
    client_.Post("CheckIn", config->apiURL + std::string(APIEndPoints::checkIn), data, {}, std::move(onSuccess),
         std::move(onFailed));
}

void LudoApiManager::Reconnect(const std::string& data, Success onSuccess, Failure onFailed) {
    const auto& config = LudoEnvConfig::activeConfig;
    if (!config) {
        client_.FailNow("Reconnect", onFailed, "no active build configuration");
        return;
    }
    client_.Post("Reconnect", config->apiURL + std::string(APIEndPoints::reconnection), data, {},
         std::move(onSuccess), std::move(onFailed));
}

void LudoApiManager::ReportAnIssue(const std::string& data, Success onSuccess, Failure onFailed,
                                   const Table& table) {
    const auto& config = LudoEnvConfig::activeConfig;
    if (!config) {
        client_.FailNow("ReportAnIssue", onFailed, "no active build configuration");
        return;
    }
    // Uses its own base address and carries the table's token as the Authorization header, where
    // the other two calls pass an empty header list.
    client_.Post("ReportAnIssue", config->reportIssueURL + std::string(APIEndPoints::handHistoryIssue), data,
         {{"Authorization", table.gameDefinition.authToken}}, std::move(onSuccess), std::move(onFailed));
}

}  // namespace Korvell::Games::Ludo
