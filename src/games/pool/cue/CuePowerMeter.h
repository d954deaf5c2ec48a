#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace Korvell::Engine {
class Transform;
}

namespace Korvell::Games::Pool::Gameplay {

// The power meter: its handle (cueSprite) is pulled along the meter's local z from
// maxZpos (power 0) to minZpos (power 1) and released to shoot. The controller routes a
// touch on the meter's area (halfSize around its object, on the table plane) here.
// Main thread.
class CuePowerMeter : public Engine::Component {
  public:
    Engine::Transform* cueSprite = nullptr;
    Engine::Vector3 initialCuePos;
    float maxZpos = 3.0f;
    float minZpos = -3.0f;
    Engine::Vector3 halfSize{0.6f, 0.0f, 3.6f};  // touch area, world x and z
    Engine::Vector3 lastMousePos;
    Engine::Event<float> OnPowerMeterDrag;
    Engine::Event<float> OnPowerMeterReleased;
    bool IsInputActive = false;
    float power = 0.0f;

    bool isDragging() const { return _isDragging; }
    void ActivateInput();
    void DeactivateInput();
    bool Contains(Engine::Vector3 worldPoint) const;
    void PointerDown(Engine::Vector3 worldPoint);
    void PointerDrag(Engine::Vector3 worldPoint);
    void PointerUp();

  protected:
    void Awake() override;

  private:
    void SetInput(bool active);
    float PowerOf(float z) const;

    bool _isDragging = false;
};

}  // namespace Korvell::Games::Pool::Gameplay
