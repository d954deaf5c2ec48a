/*
 * Plays the local seat by pressing the same controls a player would. Each Update handles at most
 * one situation, tested in a fixed order: an open generic popup, the score choice, leaving,
 * rolling, then picking a pawn. Every action first has to pass Ready, which hands the situation
 * and delaySeconds to the pacer, so the bot acts only once the pacer agrees.
 */
#include "games/ludo/game/LudoBot.h"

#include "common/debugger/Debug.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PopupBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/ui/screen/ScorePopUpManager.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;

enum Situation { kIdle = BotPacer::kIdle, kPopup, kChoice, kRoll, kPawn, kLeave };

// The open generic popup on top of the stack, if any.
UI::LudoGenericPopup* OpenGenericPopup() {
    const auto& stack = PopupBox::Stack();
    // Walks from the last stack entry back, passing over other popup types and inactive objects.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (auto* popup = dynamic_cast<UI::LudoGenericPopup*>(*it);
            popup != nullptr && popup->gameObject().activeInHierarchy()) {
            return popup;
        }
    }
    return nullptr;
}

}  // namespace

void LudoBot::Start() {
    random_.seed(seed);
}

bool LudoBot::Ready(int situation) {
    return pacer_.Ready(situation, delaySeconds);
}

void LudoBot::Update() {
    if (uiManager == nullptr) {
        return;
    }
    auto* manager = LudoGameManager::Instance();
    if (manager != nullptr && manager->table().isPracticeTable) {
        return;  // the practice bot plays the tutorial
    }
    if (UI::LudoGenericPopup* popup = OpenGenericPopup()) {
        if (Ready(kPopup)) {
            Debug::Log("LudoBot: presses \"" + (popup->yesButtonTitle ? popup->yesButtonTitle->text : "") +
                       "\" on \"" + (popup->title ? popup->title->text : "") + "\"");
            popup->PressYes();
        }
        return;
    }
    UI::ScorePopUpManager* choice = UI::ScorePopUpManager::Instance();
    if (choice != nullptr && choice->IsOpen()) {
        if (Ready(kChoice)) {
            const int count = choice->ButtonCount();
            // A draw of 7 with 3 buttons clicks index 1; a count of 0 falls back to index 0,
            // avoiding a modulo by zero.
            choice->ClickButton(count > 0 ? static_cast<int>(random_() % static_cast<unsigned>(count)) : 0);
        }
        return;
    }
    // Tested after the popups and the choice, so an idle bot still answers those.
    if (idle) {
        return;
    }
    // A negative limit turns leaving off. With 2, the branch takes over after the second accepted
    // click, before that roll's pawn is picked; left_ keeps the quit answer from being sent twice.
    if (leaveAfterRolls >= 0 && rolls_ >= leaveAfterRolls && manager != nullptr) {
        if (!left_ && Ready(kLeave)) {
            left_ = true;
            Debug::Log("LudoBot: leaves the table");
            manager->OnQuitAnswer(true);
        }
        return;
    }
    if (uiManager->CanRoll()) {
        // Only a click the button accepts counts towards leaveAfterRolls.
        if (Ready(kRoll) && uiManager->rollButton()->Click()) {
            ++rolls_;
        }
        return;
    }
    if (boardManager != nullptr && manager != nullptr && manager->table().isSelfActivePlayer()) {
        const auto& movable = boardManager->MovablePawns();
        if (!movable.empty() && movable.front() != tapped_) {
            if (Ready(kPawn)) {
                // Remembers the front of the list, not the random pick, so later frames with the
                // same front pawn don't tap again.
                tapped_ = movable.front();
                const auto& pick = movable[random_() % movable.size()];
                const PawnType self = manager->table().gamePlayer.pawnType();
                boardManager->SelectPawnAtIndex(
                    BoardIndexProvider::InputCellIndex(pick->currentIndex, self, pick->id));
            }
            return;
        }
    }
    pacer_.Idle();
}

}  // namespace Korvell::Games::Ludo
