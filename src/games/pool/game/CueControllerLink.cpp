/*
 * Passes cue commands on to the attached controller and copies the session table's fields into the
 * link's own CueTable. Commands that arrive with no controller attached are dropped, not queued,
 * while Update works without one.
 */
#include "games/pool/game/CueControllerLink.h"

#include "games/pool/cue/CueBallHandle.h"
#include "games/pool/cue/CueController.h"
#include "games/pool/session/Table.h"

namespace Korvell::Games::Pool {

void CueControllerLink::Update(const Table& table) {
    // The fields are written in place, so a pointer handed out by cueTable() sees the new values.
    // aimedBallId is not touched here, as it does not come from the session's table.
    cueTable_.gameType = table.gameDefinition.gameType;
    cueTable_.isPracticeGame = table.isPracticeTable;
    cueTable_.isSelfActivePlayer = table.IsSelfActivePlayer();
    cueTable_.activeAssignedBall = table.ActiveAssignedBall();
    cueTable_.lowestNumberedBall = table.lowestNumberedBall;
}

void CueControllerLink::ActivateInput(bool isBallInHand, bool isBreaking) {
    if (controller_ != nullptr) {
        controller_->ActivateInput(isBallInHand, isBreaking);
    }
}

void CueControllerLink::DeactivateInput() {
    if (controller_ != nullptr) {
        controller_->DeactivateInput();
    }
}

void CueControllerLink::ShowCueStick() {
    if (controller_ != nullptr) {
        controller_->ShowCueStick();
    }
}

void CueControllerLink::HideCueStick() {
    if (controller_ != nullptr) {
        controller_->HideCueStick();
    }
}

void CueControllerLink::SetBallInHand(bool isBallInHand, bool isBreaking) {
    // Ball in hand goes straight to the cue ball's handle, not through the controller, so both
    // pointers have to be set.
    if (controller_ != nullptr && controller_->cueBallHandle != nullptr) {
        controller_->cueBallHandle->SetBallInHand(isBallInHand, isBreaking);
    }
}

void CueControllerLink::Strike(const StrikeEventData& strikeData) {
    if (controller_ != nullptr) {
        controller_->Strike(strikeData);
    }
}

void CueControllerLink::SetAimData(const AimChangeEventData& aimData) {
    if (controller_ != nullptr) {
        controller_->SetAimData(aimData);
    }
}

}  // namespace Korvell::Games::Pool
