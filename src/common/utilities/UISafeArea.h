#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace Korvell::Engine {
class RectTransform;
}

namespace Korvell::Common::Utilities {

// Keeps its UI panel out of the screen's unsafe strips: the sides are inset by the side
// strips and the bottom edge is raised by the top strip's height, scaled from screen
// pixels to the parent rectangle's units; the top edge stays. Applied when the
// component starts. Main thread.
class UISafeArea : public Engine::Component {
  public:
    Engine::Rect lastSafeArea{};

    void ApplySafeArea();

  protected:
    void Start() override;

  private:
    Engine::RectTransform* parentRect_ = nullptr;
};

}  // namespace Korvell::Common::Utilities
