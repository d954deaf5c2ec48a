#pragma once

#include "games/pool/cue/CueTable.h"
#include "games/pool/table/ICueControls.h"

namespace Korvell::Games::Pool {

struct Table;
namespace Gameplay {
class CueController;
}

// The cue controller as the table and the game manager use it, and the table fields the
// cue reads (kept up to date from the session's table at every turn). Main thread.
class CueControllerLink final : public Gameplay::ICueControls {
  public:
    // The controller the cue scene built with this link's table (none: every call is skipped).
    void Attach(Gameplay::CueController* controller) { controller_ = controller; }

    // The cue's copy of the table's fields.
    void Update(const Table& table);
    Gameplay::CueTable* cueTable() { return &cueTable_; }

    void ActivateInput(bool isBallInHand, bool isBreaking) override;
    void DeactivateInput() override;
    void ShowCueStick() override;
    void HideCueStick() override;
    void SetBallInHand(bool isBallInHand, bool isBreaking) override;
    void Strike(const StrikeEventData& strikeData) override;
    void SetAimData(const AimChangeEventData& aimData) override;

  private:
    Gameplay::CueController* controller_ = nullptr;
    Gameplay::CueTable cueTable_;
};

}  // namespace Korvell::Games::Pool
