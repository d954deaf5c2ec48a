#pragma once

#include "games/pool/protocol/AimChangeEventData.h"
#include "games/pool/protocol/StrikeEventData.h"

namespace Korvell::Games::Pool::Gameplay {

// What the table and the game manager need of the cue: switching the shooter's controls
// on and off (with the cue ball in hand, within the break area on a break), the stick's
// visibility, the relayed strike (both devices) and the opponent's aim. The cue
// controller implements it through a small adapter; tests record it. Main thread.
class ICueControls {
  public:
    virtual ~ICueControls() = default;
    virtual void ActivateInput(bool isBallInHand, bool isBreaking) = 0;
    virtual void DeactivateInput() = 0;
    virtual void ShowCueStick() = 0;
    virtual void HideCueStick() = 0;
    // Ball in hand before the eight's pocket is called: the ball may be placed, no stick.
    virtual void SetBallInHand(bool isBallInHand, bool isBreaking) = 0;
    virtual void Strike(const StrikeEventData& strikeData) = 0;
    virtual void SetAimData(const AimChangeEventData& aimData) = 0;
};

}  // namespace Korvell::Games::Pool::Gameplay
