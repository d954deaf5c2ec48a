/*
 * Waits for a portrait screen and then sizes the cameras and background from its width and height.
 * Start launches the waiting routine, which calls Fit; Fit settles the orientation first because
 * the later sums depend on the final screen size. The table camera's size is worked out next, and
 * both the background scale and the dice camera's field of view are derived from it.
 */
#include "games/ludo/ui/screen/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/debugger/Debug.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;

const char* OrientationName(Engine::ScreenOrientation orientation) {
    switch (orientation) {
        case Engine::ScreenOrientation::Portrait:
            return "Portrait";
        case Engine::ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case Engine::ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case Engine::ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
        case Engine::ScreenOrientation::AutoRotation:
            return "AutoRotation";
    }
    // Reached only by a value outside the listed orientations.
    return "Unknown";
}

bool IsPortrait(Engine::ScreenOrientation orientation) {
    return orientation == Engine::ScreenOrientation::Portrait ||
           orientation == Engine::ScreenOrientation::PortraitUpsideDown;
}

void LogScreen(const char* when) {
    const Engine::Screen& screen = Engine::Platform::screen();
    Debug::Log(std::string("Screen orientation ") + when + " : " + OrientationName(screen.orientation()) +
               " and resolution(WxH) is " + std::to_string(screen.width()) + " x " +
               std::to_string(screen.height()));
}

}  // namespace

void CameraManager::Start() {
    StartRoutine(FitWhenPortrait());
}

Engine::Routine CameraManager::FitWhenPortrait() {
    const Engine::WaitUntil portrait{[] { return IsPortrait(Engine::Platform::screen().orientation()); }};
    co_await portrait;
    // One more second passes after portrait is reported before the size is read in Fit.
    co_await Engine::WaitForSeconds{1.0f};
    Fit();
}

void CameraManager::Fit() {
    Engine::Screen& screen = Engine::Platform::screen();
    LogScreen("before");
    screen.SetOrientation(Engine::ScreenOrientation::Portrait);
    LogScreen("after");
    // A screen still wider than tall has not really turned, so the other portrait orientation is
    // requested.
    if (screen.width() > screen.height()) {
        screen.SetOrientation(screen.orientation() == Engine::ScreenOrientation::Portrait
                                  ? Engine::ScreenOrientation::PortraitUpsideDown
                                  : Engine::ScreenOrientation::Portrait);
    }
    LogScreen("after size check");
    Engine::Camera* camera = tableCamera != nullptr ? tableCamera : Engine::Camera::main();
    if (camera == nullptr) {
        Debug::LogWarning("CameraManager: no table camera to fit");
        return;
    }
    // At least 1, so a screen reporting zero size can't cause a division by zero.
    const float width = static_cast<float>(std::max(screen.width(), 1));
    const float height = static_cast<float>(std::max(screen.height(), 1));
    // With the default fields, 1080 x 2400 gives 5.4 * 2400 / 1080 = 12, while 1536 x 2048 gives
    // 7.2 and is raised to 9.6.
    const float size = std::max(requiredCameraWidth * height / width, maxCameraWidth);
    camera->orthographicSize = size;
    if (background != nullptr) {
        const float spriteHeight = background->size.y > 0 ? background->size.y : 1.0f;
        // The view is taken as twice the size in height: size 12 and a sprite 19.2 high give 24 /
        // 19.2 = 1.25. Both axes share the scale, so the picture keeps its proportions.
        const float scale = 2.0f * size / spriteHeight;
        background->transform().localScale = {scale, scale, 1.0f};
    }
    if (diceCamera != nullptr) {
        const float distance =
            std::fabs(camera->transform().position().z - diceCamera->transform().position().z);
        diceCamera->fieldOfView = distance * cameraDistanceMultiplier * camera3DFovMultiplier * size;
    }
    // Not reached when no camera was found, so fitted() then stays false.
    fitted_ = true;
}

}  // namespace Korvell::Games::Ludo
