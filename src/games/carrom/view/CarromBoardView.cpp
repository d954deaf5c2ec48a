/*
 * Each LateUpdate fits the view's own camera, if it has one, and then copies every coin's shine
 * flag to the renderer of its stripe.
 */
#include "games/carrom/view/CarromBoardView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "games/carrom/board/BoardManager.h"
#include "games/carrom/board/CarromCoin.h"
#include "games/carrom/board/CoinAnimator.h"
#include "games/carrom/scene/CarromBoardLayout.h"

namespace Korvell::Games::Carrom {

void CarromBoardView::LateUpdate() {
    // Runs before the board check, so the camera is set up even without a board.
    KeepCamera();
    if (board == nullptr) {
        return;
    }
    for (CarromCoin* coin : board->coins) {
        const auto* animator = coin->GetComponent<CoinAnimator>();
        if (animator == nullptr || animator->shineTransform == nullptr) {
            continue;
        }
        if (auto* shine = animator->shineTransform->gameObject().GetComponent<Engine::SpriteRenderer>()) {
            shine->SetEnabled(animator->animateShine);
        }
    }
}

void CarromBoardView::KeepCamera() {
    Engine::Camera* camera = camera_.get();
    if (camera == nullptr) {
        // Reached only while the view has no camera of its own. Once it has made one, that camera
        // is fitted again each frame and so follows changes of aspect.
        if (Engine::Camera::main() != nullptr) {
            return;  // the scene brought its own
        }
        Engine::GameObject* o = Engine::GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        camera = o->AddComponent<Engine::Camera>();
        camera_ = camera;
    }
    using L = CarromBoardLayout;
    const float halfWidth = L::kHalf + L::kFrame + 0.1f;
    const float halfHeight = -L::kSliderY + 0.4f;
    // The orthographic size is half the visible height, so the width is divided by the aspect: at
    // 0.5 the board needs twice halfWidth. The larger value fits both directions, and the 0.1
    // floor avoids dividing by zero.
    camera->orthographicSize = std::max(halfHeight, halfWidth / std::max(camera->aspect(), 0.1f));
    camera->transform().SetPosition({0, 0, -10});
    camera->transform().SetEulerAngles({0, 0, side == PlayerSide::Top ? 180.0f : 0.0f});
}

}  // namespace Korvell::Games::Carrom
