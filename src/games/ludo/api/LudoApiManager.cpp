#include "games/ludo/api/LudoApiManager.h"

#include "common/debugger/Debug.h"
#include "games/ludo/api/APIEndPoints.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/Table.h"
#include "networking/http/HttpClient.h"

#include <exception>
#include <memory>

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;

// Runs a caller's callback; what it throws ends that callback only.
void Run(const char* what, const std::function<void(const std::string&)>& callback, const std::string& text) {
    if (!callback) {
        return;
    }
    try {
        callback(text);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("LudoApiManager ") + what + " callback failed : " + e.what());
    } catch (...) {
        Debug::LogError(std::string("LudoApiManager ") + what + " callback failed");
    }
}

}  // namespace

LudoApiManager& LudoApiManager::Instance() {
    static LudoApiManager instance;
    return instance;
}

void LudoApiManager::SetTransport(Transport transport) {
    transport_ = std::move(transport);
}

void LudoApiManager::CheckIn(const std::string& data, Success onSuccess, Failure onFailed) {
    const auto& config = LudoEnvConfig::activeConfig;
    if (!config) {
        Run("CheckIn", onFailed, "no active build configuration");
        return;
    }
    Post("CheckIn", config->apiURL + std::string(APIEndPoints::checkIn), data, {}, std::move(onSuccess),
         std::move(onFailed));
}

void LudoApiManager::Reconnect(const std::string& data, Success onSuccess, Failure onFailed) {
    const auto& config = LudoEnvConfig::activeConfig;
    if (!config) {
        Run("Reconnect", onFailed, "no active build configuration");
        return;
    }
    Post("Reconnect", config->apiURL + std::string(APIEndPoints::reconnection), data, {},
         std::move(onSuccess), std::move(onFailed));
}

void LudoApiManager::ReportAnIssue(const std::string& data, Success onSuccess, Failure onFailed,
                                   const Table& table) {
    const auto& config = LudoEnvConfig::activeConfig;
    if (!config) {
        Run("ReportAnIssue", onFailed, "no active build configuration");
        return;
    }
    Post("ReportAnIssue", config->reportIssueURL + std::string(APIEndPoints::handHistoryIssue), data,
         {{"Authorization", table.gameDefinition.authToken}}, std::move(onSuccess), std::move(onFailed));
}

void LudoApiManager::Post(const char* what, const std::string& url, const std::string& body,
                          const Headers& headers, Success onSuccess, Failure onFailed) {
    Debug::LogWarning(std::string("LudoApiManager ") + what + " : POST " + url);
    // Both outcomes share one state so that a transport breaking its contract (two
    // callbacks, or a throw after a callback) cannot run the caller twice.
    struct Pending {
        std::string name;
        Success onSuccess;
        Failure onFailed;
        bool done = false;
        void Finish(bool ok, const std::string& text) {
            if (done) {
                return;
            }
            done = true;
            Debug::LogWarning("LudoApiManager " + name + (ok ? " success : " : " failed : ") + text);
            Run(name.c_str(), ok ? onSuccess : onFailed, text);
        }
    };
    auto pending = std::make_shared<Pending>(Pending{what, std::move(onSuccess), std::move(onFailed)});
    auto success = [pending](const std::string& answer) { pending->Finish(true, answer); };
    auto failure = [pending](const std::string& error) { pending->Finish(false, error); };
    try {
        if (transport_) {
            transport_(url, body, headers, success, failure);
        } else {
            Networking::Http::HttpClient::Instance().PostJson(url, body, headers, success, failure);
        }
    } catch (const std::exception& e) {
        pending->Finish(false, std::string("request could not be sent : ") + e.what());
    } catch (...) {
        pending->Finish(false, "request could not be sent");
    }
}

}  // namespace Korvell::Games::Ludo
