#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Korvell::Engine {
class GameObject;
class Transform;
}

namespace Korvell::Games::Carrom {

// The aiming arrow on the striker: a base stretched to the pull's length, a tip at its end,
// a power circle growing with the pull, and three of its ten guide dots continuing the line
// beyond the tip, each fainter. Its object turns so its up axis points along the pull.
// World units. Main thread.
class PointerArrow : public Engine::Component {
  public:
    static constexpr int kDotCount = 10;
    static constexpr int kShownDots = 3;

    Engine::Transform* arrowBase = nullptr;
    Engine::Transform* arrowTip = nullptr;
    Engine::Transform* powerCircle = nullptr;
    float dotDistance = 1.0f;
    // Builds one dot object under `parent` (the scene's dot template).
    std::function<Engine::GameObject*(Engine::GameObject* parent)> dotTemplate;
    std::vector<Engine::GameObject*> dot;

    void SetScale(Engine::Vector2 diff);
    void DisableArow();
    void ShowDots(Engine::Vector2 force);
    void HideDots();

  protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Korvell::Games::Carrom
