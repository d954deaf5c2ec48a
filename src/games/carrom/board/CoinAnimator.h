#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Korvell::Games::Carrom {

// A coin's two animations, run every frame: the eased position animation (toward a
// target, snapping once close) and the shine sweep (a highlight moving across the coin
// under a tilted mask). Units: world units, seconds. Main thread; the transforms belong to
// the coin object's children and are set by the scene.
class CoinAnimator : public Engine::Component {
  public:
    static int sortingOrderOffset;  // 5: added to the coin id for the shine's draw order

    Engine::Transform* shineMaskTransform = nullptr;
    Engine::Transform* shineTransform = nullptr;
    bool animateShine = false;
    Engine::Vector3 shineMaskRot{0.0f, 0.0f, -18.0f};
    float shineSpeed = 5.0f;
    Engine::Vector3 startShinePos{-2.5f, 0.0f, 0.0f};
    Engine::Vector3 endShinePos{2.5f, 0.0f, 0.0f};
    float animSpeed = 5.0f;
    float speedMultiplier = 1.0f;
    float posSnapDistance = 0.01f;
    Engine::Vector3 targetPos;
    bool isAnimating = false;

    void AnimateTo(Engine::Vector3 target, float multiplier);
    void StopAnimation();
    void UpdateSortingOrder(int coinId);
    void TriggerShineAnim();

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Korvell::Games::Carrom
