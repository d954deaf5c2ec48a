#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "session/match/IMatchGame.h"

namespace Korvell::Games::Ludo {

class LudoGameManager;

// Ludo's answers to its match connection: the manager's table copies, Ludo's encoder
// texts, Ludo's build configuration and REST calls, its status events, the "Game
// Unavailable" notice and the dice backup when the app leaves the foreground. Owned by
// the game manager; main thread.
class LudoMatchAnswers final : public Session::IMatchGame {
  public:
    explicit LudoMatchAnswers(LudoGameManager& manager) : manager_(manager) {}

    Common::BaseTable& LocalTable() override;
    Common::BaseTable* LiveTable() override;
    void Publish() override;
    std::string CheckInBody() override;
    std::string RefreshFrame() override;
    std::string ClientLogFrame(const std::string& data, const std::string& trigger) override;
    bool HasBuildConfig() const override;
    std::string SocketURL() const override;
    std::string ConfiguredCookie() const override;
    void SetServer(const std::string& socketURL, const std::string& cookie) override;
    void CheckIn(const std::string& body, Session::RestClient::Success onSuccess,
                 Session::RestClient::Failure onFailed) override;
    void Reconnect(const std::string& body, Session::RestClient::Success onSuccess,
                   Session::RestClient::Failure onFailed) override;
    void SendStatusEvent(std::string_view eventName, std::string_view message) override;
    bool MayReconnect() override;
    void ShowUnavailable(std::function<void()> onOkay) override;
    void OnFocusChanged(bool inFocus) override;

  private:
    LudoGameManager& manager_;
};

}  // namespace Korvell::Games::Ludo
