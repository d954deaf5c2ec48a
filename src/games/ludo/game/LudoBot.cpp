#include "games/ludo/game/LudoBot.h"

#include "common/debugger/Debug.h"
#include "engine/loop/Time.h"
#include "engine/ui/Button.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/game/LudoGameManager.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;

enum Situation { kIdle = 0, kPopup, kChoice, kRoll, kPawn, kLeave };

}  // namespace

void LudoBot::Start() {
    random_.seed(seed);
}

bool LudoBot::Ready(int situation) {
    if (situation != situation_) {
        situation_ = situation;
        waited_ = 0.0f;
    }
    waited_ += Engine::Time::deltaTime();
    if (waited_ < delaySeconds) {
        return false;
    }
    waited_ = 0.0f;
    situation_ = kIdle;
    return true;
}

void LudoBot::Update() {
    if (uiManager == nullptr) {
        return;
    }
    if (uiManager->popupOpen()) {
        if (Ready(kPopup)) {
            Debug::Log("LudoBot: presses \"" + uiManager->popupButton() + "\" on \"" +
                       uiManager->popupTitle() + "\"");
            uiManager->PressPopupButton();
        }
        return;
    }
    if (uiManager->scorePopupOpen()) {
        if (Ready(kChoice)) {
            const auto count = static_cast<int>(uiManager->scorePopupEntries().size());
            uiManager->ChooseFromScorePopup(
                count > 0 ? static_cast<int>(random_() % static_cast<unsigned>(count)) : 0);
        }
        return;
    }
    auto* manager = LudoGameManager::Instance();
    if (manager != nullptr && manager->table().isPracticeTable) {
        return;  // the practice bot plays the tutorial
    }
    if (idle) {
        return;
    }
    if (leaveAfterRolls >= 0 && rolls_ >= leaveAfterRolls && manager != nullptr) {
        if (!left_ && Ready(kLeave)) {
            left_ = true;
            Debug::Log("LudoBot: leaves the table");
            manager->OnQuitAnswer(true);
        }
        return;
    }
    if (uiManager->CanRoll()) {
        if (Ready(kRoll) && uiManager->rollButton()->Click()) {
            ++rolls_;
        }
        return;
    }
    if (boardManager != nullptr && manager != nullptr && manager->table().isSelfActivePlayer()) {
        const auto& movable = boardManager->MovablePawns();
        if (!movable.empty() && movable.front() != tapped_) {
            if (Ready(kPawn)) {
                tapped_ = movable.front();
                const auto& pick = movable[random_() % movable.size()];
                const PawnType self = manager->table().gamePlayer.pawnType();
                boardManager->SelectPawnAtIndex(
                    BoardIndexProvider::InputCellIndex(pick->currentIndex, self, pick->id));
            }
            return;
        }
    }
    situation_ = kIdle;
    waited_ = 0.0f;
}

}  // namespace Korvell::Games::Ludo
