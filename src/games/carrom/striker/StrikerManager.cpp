/*
 * Routes turn changes and server moves to the striker and its slider. SetTurn finds the active
 * player's seat, gives both objects that side, then switches their input on or off depending on
 * whether that player is the local one. The remaining methods pass on positions and strikes or end
 * input, and each checks its pointers before use.
 */
#include "games/carrom/striker/StrikerManager.h"

#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "engine/core/GameObject.h"
#include "games/carrom/striker/CarromStriker.h"
#include "games/carrom/striker/StrikerMover.h"

namespace Korvell::Games::Carrom {

using Common::Debugger::Debug;
using Common::StringExtensions;

void StrikerManager::Start() {
    if (striker == nullptr) {
        Debug::LogError("striker is not assinged to TurnManager");
    }
    if (strikerMover == nullptr) {
        Debug::LogError("strikerMover is not assinged to TurnManager");
    }
}

void StrikerManager::SetTurn(const BoardTable& table) {
    if (striker == nullptr || strikerMover == nullptr) {
        return;
    }
    const BoardSeat* seat = nullptr;
    for (const BoardSeat& s : table.seats) {
        // Names match regardless of case, and the first matching seat wins.
        if (StringExtensions::IsEqualsIgnoreCase(s.playerName, table.activePlayer)) {
            seat = &s;
            break;
        }
    }
    // Returning here leaves striker and slider in the state of the previous turn.
    if (seat == nullptr) {
        Debug::LogError("StrikerManager: the active player " + table.activePlayer + " has no seat");
        return;
    }
    const auto side = static_cast<PlayerSide>(seat->seatPos);
    // The striker gets its side and table first, because SetStriker immediately moves it along the
    // aim bar.
    striker->SetPlayerSide(side, table);
    strikerMover->SetStriker(striker, side);
    if (StringExtensions::IsEqualsIgnoreCase(table.activePlayer, table.localPlayerName)) {
        striker->ActivateInput(this);
        strikerMover->ActivateInput();
        striker->EnableGlow();
    } else {
        striker->DeactivateInput();
        strikerMover->DeactivateInput();
        striker->EnableGlow();
        striker->OnTurnChanged();
    }
}

void StrikerManager::MoveOpponentStriker(const CoinVector2& strikerPos, const CoinVector2& strikerForce) {
    if (striker != nullptr) {
        // Animated, unlike a jump, since these positions arrive as separate updates.
        striker->MoveStrikerToPosition(strikerPos.GetVector2(), true);
        striker->SetStrikerAimArrow(strikerForce.GetVector2());
    }
}

void StrikerManager::SetStriked(const CoinVector2& strikerPos, const CoinVector2& strikerForce) {
    if (striker != nullptr) {
        striker->SetStriked(strikerPos.GetVector2(), strikerForce.GetVector2());
    }
    // The slider is locked even when there is no striker to move.
    if (strikerMover != nullptr) {
        strikerMover->DeactivateInput();
    }
}

void StrikerManager::RemoveTurn() {
    if (striker != nullptr) {
        striker->DeactivateInput();
    }
    if (strikerMover != nullptr) {
        strikerMover->DeactivateInput();
    }
}

void StrikerManager::ShowStrikerBar(bool show) {
    if (striker != nullptr) {
        striker->gameObject().SetActive(show);
    }
    if (sliderParent != nullptr) {
        sliderParent->SetActive(show);
    }
}

// Locks the slider alone; the striker's own input is left as it is, unlike in RemoveTurn.
void StrikerManager::SetStrike() {
    if (strikerMover != nullptr) {
        strikerMover->DeactivateInput();
    }
}

}  // namespace Korvell::Games::Carrom
