#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Korvell::Engine {
class LayoutGroup;
class RectTransform;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo::UI {

// A text bubble placed at a screen point and kept inside the screen, like SelectPawn
// without a sprite. Main thread.
class MessageToast : public Engine::Component {
  public:
    Engine::RectTransform* ToastRect = nullptr;
    Engine::RectTransform* canvasRect = nullptr;
    Engine::Text* textMessage = nullptr;
    Engine::LayoutGroup* parentFitter = nullptr;
    Engine::Vector3 position;
    float offset = 0.0f;

    void SetMessageAndPosition(Engine::RectTransform* canvas, Engine::Vector3 screenPoint,
                               const std::string& message, float edgeOffset);
    void setVisible(bool visible);

  private:
    Engine::Routine Place();
    void PlaceNow();
};

}  // namespace Korvell::Games::Ludo::UI
