#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace Korvell::Engine {
class Transform;
}

namespace Korvell::Games::Pool::Gameplay {

// The fine-aim wheel beside the table: dragging it along world z turns the cue by
// dz × precisionMultiplier degrees; its two picture tiles scroll with the drag and wrap
// so the wheel looks endless. Main thread.
class PrecisionWheel : public Engine::Component {
  public:
    float precisionMultiplier = 1.0f;
    std::array<Engine::Transform*, 2> wheelEmbossSpritesT{};
    float resetZpostionForEmboss = 3.0f;
    Engine::Vector3 halfSize{0.6f, 0.0f, 3.0f};  // touch area, world x and z
    Engine::Vector3 lastMousePos;
    Engine::Event<float> OnWheelDrag;
    bool IsInputActive = false;

    bool isDragging() const { return _isDragging; }
    void ActivateInput();
    void DeactivateInput();
    void Show();
    void Hide();
    bool Contains(Engine::Vector3 worldPoint) const;
    void PointerDown(Engine::Vector3 worldPoint);
    void PointerDrag(Engine::Vector3 worldPoint);
    void PointerUp();

  private:
    void Wrap();

    bool _isDragging = false;
};

}  // namespace Korvell::Games::Pool::Gameplay
