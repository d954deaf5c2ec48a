#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace Korvell::Engine {
class Button;
class ClipPlayer;
class GameObject;
class Image;
class Toggle;
}  // namespace Korvell::Engine

namespace Korvell::Common::UI {

// Builders for the popups' (and other table UI's) scene content: named UI objects with their rectangles. The
// sprite names are those the view's content provides. Main thread.
class PopupWidgets {
  public:
    // An object with a RectTransform placed at `anchor` with `size` (zero: stretched).
    static Engine::GameObject* Node(Engine::GameObject* parent, const std::string& name,
                                    Engine::Vector2 anchor, Engine::Vector2 size);
    // An object placed `at` from `anchor` of its parent with `size` (both zero: stretched).
    static Engine::GameObject* NodeAt(Engine::GameObject* parent, const std::string& name, Engine::Vector2 anchor,
                                      Engine::Vector2 at, Engine::Vector2 size);
    // A text of `fontSize`, `colour` and alignment on a NodeAt.
    static Engine::Text* LabelAt(Engine::GameObject* parent, const std::string& name, const std::string& text,
                                 Engine::Vector2 anchor, Engine::Vector2 at, Engine::Vector2 size, int fontSize,
                                 Engine::Color colour, Engine::TextAnchor align);
    static Engine::Image* Panel(Engine::GameObject* parent, const std::string& name,
                                const std::string& sprite, Engine::Vector2 anchor, Engine::Vector2 size);
    static Engine::Text* Label(Engine::GameObject* parent, const std::string& name, const std::string& text,
                               Engine::Vector2 anchor, Engine::Vector2 size, int fontSize = 32);
    // A button with an image and a child label "Text"; `title` receives the label.
    static Engine::Button* ButtonWithLabel(Engine::GameObject* parent, const std::string& name,
                                           const std::string& sprite, const std::string& label,
                                           Engine::Vector2 anchor, Engine::Vector2 size,
                                           Engine::Text** title = nullptr);
    // A switch with a background and a checkmark child "Checkmark".
    static Engine::Toggle* Switch(Engine::GameObject* parent, const std::string& name, Engine::Vector2 anchor,
                                  Engine::Vector2 size);
    // A copy of `source` and its descendants under `parent`: names, active flags,
    // rectangles, pictures and frame animations (texts are not copied) (what emojis and win effects are made
    // of). The copy's animations start disabled.
    static Engine::GameObject* Copy(const Engine::GameObject& source, Engine::GameObject* parent);
    // A clip player with a show and a hide clip of `seconds` each.
    static Engine::ClipPlayer* Clips(Engine::GameObject* object, const std::string& showClip,
                                     const std::string& hideClip, float seconds = 0.25f);
};

}  // namespace Korvell::Common::UI
