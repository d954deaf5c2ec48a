#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Korvell::Engine {
class ClipPlayer;
class Image;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Pool {

// The message bubble beside the table: a text with an optional icon, shown for 3 s
// ("ShowBubble", then "HideBubble"). Its object (`bubble`) is shown while the bubble is
// up. Main thread, on the frame clock.
class IconMessageBubble : public Engine::Component {
  public:
    static constexpr float kShowSeconds = 3.0f;

    Engine::GameObject* bubble = nullptr;
    Engine::Text* messageText = nullptr;
    Engine::Image* iconImage = nullptr;
    std::vector<std::string> icons;  // sprite names
    Engine::ClipPlayer* anims = nullptr;

    void ShowMessage(const std::string& message, int32_t iconIndex);

    // The text while the bubble is up, else empty.
    std::string ShownText() const;

  private:
    Engine::Routine HideAfter(float seconds);
    Engine::RoutineHandle hide_;
};

}  // namespace Korvell::Games::Pool
