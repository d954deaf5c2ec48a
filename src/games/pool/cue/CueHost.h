#pragma once

#include <functional>
#include <string>

#include "games/pool/protocol/AimChangeEventData.h"
#include "games/pool/protocol/StrikeEventData.h"

namespace Korvell::Games::Pool::Gameplay {

// What the cue asks of the table around it: the frames it sends (the session's encoder
// fills the common fields of each record and writes "cueAimChange#" / "strike#"), client
// logs, the practice manager's shot notice, whether the active player is on the eight and
// has not called a pocket yet, closing the screen's popups and a light haptic pulse. Any entry may be
// empty. Main thread.
struct CueHost {
    std::function<void(const AimChangeEventData&)> sendAimChange;
    std::function<void(const StrikeEventData&)> sendStrike;
    std::function<void(const std::string& data, const std::string& trigger)> sendClientLog;
    std::function<void()> didShoot;               // practice: the shot was taken
    std::function<bool()> isAwaitingPocketCall;  // empty: no pocket call is pending
    std::function<void()> closePopups;
    std::function<void()> lightHaptic;
};

}  // namespace Korvell::Games::Pool::Gameplay
