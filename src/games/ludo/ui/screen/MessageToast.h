#pragma once

#include <string>

#include "games/ludo/ui/screen/SelectPawn.h"

namespace Korvell::Games::Ludo::UI {

// A text bubble placed at a screen point and kept inside the screen: SelectPawn without
// a sprite (its `image` stays unset). Main thread.
class MessageToast : public SelectPawn {
  public:
    void SetMessageAndPosition(Engine::RectTransform* canvas, Engine::Vector3 screenPoint,
                               const std::string& message, float edgeOffset);
};

}  // namespace Korvell::Games::Ludo::UI
