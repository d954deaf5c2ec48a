#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Korvell::Engine {
class GameObject;
class Transform;
}  // namespace Korvell::Engine

namespace Korvell::Games::Pool::Gameplay {

// The spin widget: a small button beside the table opens it; open, it is a disc of
// radius kMaxRadius centred on the world origin over the table, and a drag on it puts
// the spin point, held inside the disc, with spin = point / 10 (so |spin| ≤ 0.27). Both
// markers (spinCircle on the disc, spinCircle1 on the button) show the point in their
// parents' local x–y. "ShowSpin" / "HideSpin" show and hide the disc (inputCollider).
// Main thread.
class SpinController : public Engine::Component {
  public:
    static constexpr float kMaxRadius = 2.7f;

    Engine::Transform* spinCircle = nullptr;
    Engine::Transform* spinCircle1 = nullptr;
    Engine::GameObject* inputCollider = nullptr;  // the open disc
    float buttonRadius = 0.8f;                    // touch area of the button around this object
    Engine::Vector3 spin;
    bool IsInputActive = false;

    Engine::Vector3 spinValue() const { return spin; }
    bool IsActive() const { return isActive; }
    bool IsHandlingInput() const { return isHandlingInput; }
    void ActivateInput();
    void DeactivateInput();
    void SetSpinData(Engine::Vector3 pos);
    void ShowInput();
    void HideInput();
    // The button while closed; while open every touch belongs to the widget.
    bool Contains(Engine::Vector3 worldPoint) const;
    void PointerDown(Engine::Vector3 worldPoint);
    void PointerDrag(Engine::Vector3 worldPoint);
    void PointerUp();

  protected:
    void Awake() override;

  private:
    void SetInput(bool active);

    bool isActive = false;
    bool isHandlingInput = false;
};

}  // namespace Korvell::Games::Pool::Gameplay
