#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "games/ludo/api/LudoApiManager.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/EncoderLocator.h"
// The match answers are a class template whose members call the encoder; clang
// instantiates them where this class is declared, so the encoder must be complete here.
#include "games/ludo/session/GameEncoder.h"
#include "session/match/ContainerMatchGame.h"

namespace Korvell::Games::Ludo {

class LudoGameManager;

// Ludo's answers to its match connection: the manager's table copies, Ludo's encoder
// texts, Ludo's build configuration and REST calls, its status events, the "Game
// Unavailable" notice and the dice backup when the app leaves the foreground. Owned by
// the game manager; main thread.
class LudoMatchAnswers final
    : public Session::ContainerMatchGame<Table, ApplicationContainer, EncoderLocator, LudoEnvConfig, LudoApiManager> {
  public:
    explicit LudoMatchAnswers(LudoGameManager& manager);

    void SendStatusEvent(std::string_view eventName, std::string_view message) override;
    bool MayReconnect() override;
    void ShowUnavailable(std::function<void()> onOkay) override;
    void OnFocusChanged(bool inFocus) override;

  private:
    LudoGameManager& manager_;
};

}  // namespace Korvell::Games::Ludo
