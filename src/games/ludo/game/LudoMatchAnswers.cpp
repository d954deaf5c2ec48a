/*
 * Answers the match connection's questions from the game manager's current state and turns its
 * notices into manager calls. The object keeps only a reference to the manager, so each answer
 * reflects the table at the moment of asking.
 */
#include "games/ludo/game/LudoMatchAnswers.h"

#include "games/ludo/dice/DiceStage.h"
#include "games/ludo/dice/DiceStageDriver.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/GameEncoder.h"

namespace Korvell::Games::Ludo {

// The base is constructed before manager_ is bound, so its arguments must come from the parameter.
LudoMatchAnswers::LudoMatchAnswers(LudoGameManager& manager)
    : ContainerMatchGame(manager.gameTable, manager.tableName_), manager_(manager) {}

void LudoMatchAnswers::SendStatusEvent(std::string_view eventName, std::string_view message) {
    manager_.WriteLudoGameStatusCTEvent(eventName, message);
}

// Refuses only when a started table marks the local player's own entry as having left. With local
// index 2, an entry with index 2 and isLeftTable set gives false, while a departed player 3
// changes nothing.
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
    // Only losing focus acts here; regaining it does nothing. The dice are optional, hence the
    // null test.
    if (!inFocus && manager_.recordableDiceManager != nullptr) {
        manager_.recordableDiceManager->Stage().Manager().SetForBackUpWhenAppPaused();
    }
}

}  // namespace Korvell::Games::Ludo
