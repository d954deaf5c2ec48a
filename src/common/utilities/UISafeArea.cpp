/*
 * Insets a UI panel by the screen's safe area when the component starts. Start looks up the parent
 * rectangle once, and ApplySafeArea then converts pixel strips to that rectangle's units.
 */
#include "common/utilities/UISafeArea.h"

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Korvell::Common::Utilities {

void UISafeArea::Start() {
    Engine::GameObject* parent = gameObject().parent();
    parentRect_ = parent != nullptr ? parent->GetComponentInParent<Engine::RectTransform>() : nullptr;
    ApplySafeArea();
}

void UISafeArea::ApplySafeArea() {
    auto* rect = GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        rect = gameObject().AddComponent<Engine::RectTransform>();
    }
    const Engine::Screen& screen = Engine::Platform::screen();
    // Returning here also avoids dividing by a zero width below.
    if (screen.width() <= 0 || screen.height() <= 0) {
        Debugger::Debug::LogWarning("UISafeArea: screen has no size");
        return;
    }
    const auto screenWidth = static_cast<float>(screen.width());
    const auto screenHeight = static_cast<float>(screen.height());
    const float parentWidth =
        parentRect_ != nullptr ? parentRect_->ScreenRect().width : rect->ParentScreenRect().width;
    const float s = parentWidth / screenWidth;
    const Engine::Rect area = screen.safeArea();
    // On a 1000 by 2000 screen with a parent 500 wide, s is 0.5; a safe area spanning x 40 to 960
    // with yMax 1900 gives offsetMin {20, 50} and offsetMax {-20, 0}.
    rect->offsetMin = {area.xMin() * s, (screenHeight - area.yMax()) * s};
    rect->offsetMax = {-(screenWidth - area.xMax()) * s, 0.0f};
    lastSafeArea = area;
}

}  // namespace Korvell::Common::Utilities
