/*
 * Sizes the table camera for a landscape screen. Start launches a routine that waits for the
 * orientation and then calls SetFov, which can also be called directly and computes everything
 * afresh from the current screen.
 */
#include "games/pool/ui/screen/CameraManager.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"

namespace Korvell::Games::Pool {

void CameraManager::Start() {
    StartRoutine(FitWhenLandscape());
}

Engine::Routine CameraManager::FitWhenLandscape() {
    co_await Engine::WaitUntil{
        [] { return Engine::Platform::screen().orientation() == Engine::ScreenOrientation::LandscapeLeft; }};
    co_await Engine::WaitForSeconds{1.0f};
    SetFov();
}

void CameraManager::SetFov() {
    auto& screen = Engine::Platform::screen();
    if (screen.orientation() != Engine::ScreenOrientation::LandscapeLeft) {
        screen.SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    }
    Engine::Camera* camera = gameplayCamera != nullptr ? gameplayCamera : Engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    // Sorting the two sides gives the same ratio whichever way round the screen reports them.
    const float shorter = static_cast<float>(std::min(screen.width(), screen.height()));
    const float longer = static_cast<float>(std::max(screen.width(), screen.height()));
    const float size = longer > 0.0f ? requiredCameraWidth * shorter / longer : requiredCameraWidth;
    camera->orthographic = true;
    // The size is half the visible height. At 1920 by 1080 the fit gives 12.5 * 1080 / 1920 =
    // 7.03, so the floor of 9.6 applies; the fit wins only when shorter / longer exceeds 0.768.
    camera->orthographicSize = std::max(size, maxCameraWidth);
}

}  // namespace Korvell::Games::Pool
