#include "games/ludo/game/LudoMatchAnswers.h"

#include "games/ludo/api/LudoApiManager.h"
#include "games/ludo/dice/DiceStage.h"
#include "games/ludo/dice/DiceStageDriver.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/GameEncoder.h"

namespace Korvell::Games::Ludo {

Common::BaseTable& LudoMatchAnswers::LocalTable() {
    return manager_.gameTable;
}

Common::BaseTable* LudoMatchAnswers::LiveTable() {
    return manager_.Live().get();
}

void LudoMatchAnswers::Publish() {
    ApplicationContainer::Instance().Publish(manager_.tableName_);
}

std::string LudoMatchAnswers::CheckInBody() {
    auto encoder = manager_.Encoder();
    return encoder ? encoder->GetCheckInData(manager_.gameTable) : std::string();
}

std::string LudoMatchAnswers::RefreshFrame() {
    auto encoder = manager_.Encoder();
    auto live = manager_.Live();
    return encoder && live ? encoder->GetGameRefresh(*live) : std::string();
}

std::string LudoMatchAnswers::ClientLogFrame(const std::string& data, const std::string& trigger) {
    auto encoder = manager_.Encoder();
    return encoder ? encoder->GetClientLog(manager_.gameTable, data, trigger) : std::string();
}

bool LudoMatchAnswers::HasBuildConfig() const {
    return LudoEnvConfig::activeConfig.has_value();
}

std::string LudoMatchAnswers::SocketURL() const {
    return LudoEnvConfig::activeConfig ? LudoEnvConfig::activeConfig->socketURL : std::string();
}

std::string LudoMatchAnswers::ConfiguredCookie() const {
    return LudoEnvConfig::activeConfig ? LudoEnvConfig::activeConfig->awsalbcookie : std::string();
}

void LudoMatchAnswers::SetServer(const std::string& socketURL, const std::string& cookie) {
    if (auto& config = LudoEnvConfig::activeConfig) {
        config->socketURL = socketURL;
        config->awsalbcookie = cookie;
    }
}

void LudoMatchAnswers::CheckIn(const std::string& body, Session::RestClient::Success onSuccess,
                               Session::RestClient::Failure onFailed) {
    LudoApiManager::Instance().CheckIn(body, std::move(onSuccess), std::move(onFailed));
}

void LudoMatchAnswers::Reconnect(const std::string& body, Session::RestClient::Success onSuccess,
                                 Session::RestClient::Failure onFailed) {
    LudoApiManager::Instance().Reconnect(body, std::move(onSuccess), std::move(onFailed));
}

void LudoMatchAnswers::SendStatusEvent(std::string_view eventName, std::string_view message) {
    manager_.WriteLudoGameStatusCTEvent(eventName, message);
}

bool LudoMatchAnswers::MayReconnect() {
    auto live = manager_.Live();
    if (!live || !live->gameStarted) {
        return true;
    }
    for (const auto& player : live->players) {
        if (player.playerIndex == live->playerIndex() && player.isLeftTable) {
            return false;
        }
    }
    return true;
}

void LudoMatchAnswers::ShowUnavailable(std::function<void()> onOkay) {
    manager_.OpenGenericPopup("Game Unavailable", "Sorry the game is unavailable. Please join a new game.",
                              std::move(onOkay));
}

void LudoMatchAnswers::OnFocusChanged(bool inFocus) {
    if (!inFocus && manager_.recordableDiceManager != nullptr) {
        manager_.recordableDiceManager->Stage().Manager().SetForBackUpWhenAppPaused();
    }
}

}  // namespace Korvell::Games::Ludo
