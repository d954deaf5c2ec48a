#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "games/ludo/board/PawnType.h"

namespace Korvell::Games::Ludo {

// A footprint a walking pawn leaves on the cell it leaves: tinted with the board
// colour of the pawn, it fades by transparancyDecreaseBy alpha per second and destroys
// its object when invisible. Main thread only.
class PawnPrint : public Engine::Component {
  public:
    // printSprite at alpha 0.75, rippleSprite at alpha 1, both in the colour's board colour.
    void SetPrint(PawnType pawnType);

    float transparancyDecreaseBy = 1.0f;
    Engine::Color printColor = Engine::Color::white();
    Engine::Color rippleColor = Engine::Color::white();

  protected:
    void Update() override;
};

}  // namespace Korvell::Games::Ludo
