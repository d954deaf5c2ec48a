/*
 * Plays the practice tutorial one press at a time. Each frame Update handles the first situation
 * that applies, in the order Start, pawn-choice popup, roll, pawn tap, Go Back, and returns even
 * while the pacer still holds the press back. The flags and the remembered pawn keep a finished
 * press from being repeated, and the roll count tells the first pawn tap from the later one.
 */
#include "games/ludo/practice/LudoPracticeBot.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/practice/LudoPracticeGameManager.h"
#include "games/ludo/protocol/PawnInfo.h"
#include "games/ludo/ui/screen/ScorePopUpManager.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;

// The first value is the pacer's own idle value and the others count up from it, so no situation
// can be mistaken for idle.
enum Situation { kIdle = BotPacer::kIdle, kStart, kRoll, kPawn, kChoice, kLeave };

// The cell the tutorial points at: on the first roll a pawn on the start cell, later
// the cell where two offered pawns stand together (outside the start cell); else the
// first offered pawn's cell.
int CellToTap(const std::vector<std::shared_ptr<PawnInfo>>& movable, PawnType self, bool firstRoll) {
    using BIP = BoardIndexProvider;
    const int start = IsPlayable(self) ? BIP::PawnStartIndex[ColourIndex(self)] : BIP::NoPlaceIndex;
    auto cellOf = [&](const PawnInfo& p) { return BIP::InputCellIndex(p.currentIndex, self, p.id); };
    for (const auto& p : movable) {
        if (firstRoll && p->currentIndex == start) {
            return cellOf(*p);
        }
        if (!firstRoll && p->currentIndex != start) {
            // The count includes the pawn itself, so a pair gives 2: offered pawns on cells 7 and
            // 7 match, while pawns on 7 and 9 count 1 each and fall through to the first pawn.
            const auto together = std::count_if(movable.begin(), movable.end(), [&](const auto& other) {
                return other->currentIndex == p->currentIndex;
            });
            if (together > 1) {
                return cellOf(*p);
            }
        }
    }
    // front() needs a list that is not empty; Update checks that before it calls.
    return cellOf(*movable.front());
}

// The hierarchy check matters because the tutorial's buttons sit on step overlays: Go Back exists
// from the start but cannot be pressed until its overlay is shown.
bool Pressable(const Engine::Button* button) {
    return button != nullptr && button->interactable && button->isActiveAndEnabled() &&
           button->gameObject().activeInHierarchy();
}

}  // namespace

bool LudoPracticeBot::Ready(int situation) {
    return pacer_.Ready(situation, delaySeconds);
}

void LudoPracticeBot::Update() {
    auto* practice = LudoPracticeGameManager::Instance();
    if (practice == nullptr || !practice->table().isPracticeTable || left_) {
        return;
    }
    GamePlayUIManager* ui = uiManager != nullptr ? uiManager : practice->gamePlayUIManager;
    BoardManager* board = boardManager != nullptr ? boardManager : practice->boardManager;

    if (!started_ && Pressable(practice->startButton)) {
        if (Ready(kStart)) {
            Debug::Log("LudoPracticeBot: presses Start");
            // The result of Click is kept, so a press that returns false is tried again.
            started_ = practice->startButton->Click();
        }
        return;
    }
    // An open popup ends the frame here even when it has no buttons yet, so the roll button and
    // the pawns behind it are left alone.
    if (auto* popup = UI::ScorePopUpManager::Instance(); popup != nullptr && popup->IsOpen()) {
        if (Ready(kChoice) && popup->ButtonCount() > 0) {
            Debug::Log("LudoPracticeBot: chooses the first pawn");
            popup->ClickButton(0);
        }
        return;
    }
    if (ui != nullptr && ui->CanRoll() && ui->rollButton() != nullptr) {
        if (Ready(kRoll) && ui->rollButton()->Click()) {
            ++rolls_;
            Debug::Log("LudoPracticeBot: rolls (" + std::to_string(rolls_) + ")");
        }
        return;
    }
    if (board != nullptr && rolls_ > 0) {
        const auto& movable = board->MovablePawns();
        // The board may go on offering the same pawns after a tap, so a list led by the pawn last
        // tapped is passed over. Holding the shared pointer keeps that record alive, so a new one
        // cannot turn up at its address.
        if (!movable.empty() && movable.front() != tapped_) {
            if (Ready(kPawn)) {
                tapped_ = movable.front();
                const PawnType self = practice->table().gamePlayer.pawnType();
                // A roll count of 1 asks for the pawn on the start cell; after the second roll the
                // cell with the pair is wanted.
                const int cell = CellToTap(movable, self, rolls_ == 1);
                Debug::Log("LudoPracticeBot: taps cell " + std::to_string(cell));
                board->SelectPawnAtIndex(cell);
            }
            return;
        }
    }
    if (Pressable(practice->goBackButton)) {
        if (Ready(kLeave)) {
            Debug::Log("LudoPracticeBot: presses Go Back");
            left_ = practice->goBackButton->Click();
        }
        return;
    }
    pacer_.Idle();
}

}  // namespace Korvell::Games::Ludo
