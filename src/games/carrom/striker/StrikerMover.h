#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "games/carrom/protocol/PlayerSide.h"

namespace Korvell::Engine {
class SpriteRenderer;
}
namespace Korvell::Engine::Physics2D {
class Collider2D;
}

namespace Korvell::Games::Carrom {

class CarromStriker;

// The slider on the baseline: while its input is on, a touch that begins on it drags it
// sideways within [minMoveX, maxMoveX] (local x negated for every side but Bottom) and the
// striker follows on its baseline. World units. Every frame; main thread.
class StrikerMover : public Engine::Component {
  public:
    Engine::Color EnabledColor{1, 1, 1, 1};
    Engine::Color DisabledColor{1, 1, 1, 0.75f};
    float fixedY = 0.0f;
    float minMoveX = -2.0f;
    float maxMoveX = 2.0f;
    CarromStriker* striker = nullptr;
    bool isActiveInput = false;
    PlayerSide playerSide = PlayerSide::Bottom;
    bool isDragging = false;
    // Whether a popup covers the board (input is ignored then); may be empty.
    std::function<bool()> isAnyPopupVisible;

    void SetStriker(CarromStriker* newStriker, PlayerSide side);
    void ActivateInput();
    void DeactivateInput();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    float ClampX(float x) const;

    Engine::SpriteRenderer* sprite_ = nullptr;
    Engine::Physics2D::Collider2D* collider_ = nullptr;
};

}  // namespace Korvell::Games::Carrom
