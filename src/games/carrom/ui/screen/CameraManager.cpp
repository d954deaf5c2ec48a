/*
 * Fits the camera and the background to the screen's proportions and turns the view to the
 * player's side. Fitting changes only size and scale, turning only rotation and position, so the
 * two can run in either order.
 */
#include "games/carrom/ui/screen/CameraManager.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvell::Games::Carrom {

void CameraManager::Awake() {
    if (gameplayCamera == nullptr) {
        gameplayCamera = Engine::Camera::main();
    }
    if (gameplayCamera != nullptr) {
        // Kept once as the fixed origin for the side offsets, so repeated calls of SetPlayerSide
        // do not add up.
        basePosition_ = gameplayCamera->transform().position();
    }
}

void CameraManager::Start() {
    SetFov();
}

void CameraManager::OnApplicationPause(bool) {
    SetFov();
}

void CameraManager::SetFov() {
    if (gameplayCamera == nullptr) {
        return;
    }
    const auto& screen = Engine::Platform::screen();
    const float width = static_cast<float>(std::max(screen.width(), 1));
    const float height = static_cast<float>(std::max(screen.height(), 1));
    // The size is half the view's height, so requiredCamWidth is half its width. With 3.6, a 1080
    // x 1920 screen gives 6.4 and 1080 x 2400 gives 8; 1920 x 1080 gives 2.025, which the minimum
    // raises to 6.4.
    const float size = std::max(requiredCamWidth * height / width, minOrthographicSize);
    gameplayCamera->orthographicSize = size;
    if (sceneBgSprite == nullptr) {
        return;
    }
    const Engine::Vector2 bg = sceneBgSprite->size;
    float scale = 1.0f;
    // The sprite is matched to the longer side of the view; the 0.001 floor avoids dividing by a
    // zero sprite size.
    if (height < width) {
        scale = width / height * size * 2.0f / std::max(bg.x, 0.001f);
    } else {
        scale = size * 2.0f / std::max(bg.y, 0.001f);
    }
    sceneBgSprite->transform().localScale = {scale, scale, 1.0f};
}

void CameraManager::SetPlayerSide(PlayerSide side) {
    const bool top = side == PlayerSide::Top || side == PlayerSide::Left || side == PlayerSide::Right;
    const Engine::Vector3 eulers = top ? TopPlayerEulers : BottomPlayerEulers;
    const Engine::Vector3 offset = top ? TopPlayerPositionOffset : BottomPlayerPositionOffset;
    if (gameplayCamera != nullptr) {
        gameplayCamera->transform().SetEulerAngles(eulers);
        gameplayCamera->transform().SetPosition(basePosition_ + offset);
    }
    for (Engine::GameObject* object : CamAlignedObjs) {
        if (object != nullptr) {
            object->transform().SetEulerAngles(eulers);
        }
    }
}

}  // namespace Korvell::Games::Carrom
