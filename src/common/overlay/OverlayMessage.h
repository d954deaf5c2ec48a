#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Korvell::Engine {
class GameObject;
class Image;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Common {

// The full-screen status overlay ("Loading...", "Connecting...", "Reconnecting",
// "Leaving..."): a panel with a message label and a spinning loader. Main thread only.
//
// The component sits on an object that stays active; `panel` is the part shown and
// hidden. The newest OverlayMessage replaces the previous instance and destroys its
// object. Scene content sets the references (CreateInScene builds a plain default).
class OverlayMessage : public Engine::Component {
  public:
    static constexpr float kAutoHideSeconds = 3.0f;

    // Scene content.
    Engine::GameObject* panel = nullptr;
    Engine::Text* MessageLbl = nullptr;
    Engine::Image* Loader = nullptr;  // turns while the panel is shown
    std::string LoaderImage = "LoaderImage";
    std::string LoaderImage_9Ball = "LoaderImage_9Ball";
    float loaderRotationSpeed = 40.0f;  // degrees per second

    static OverlayMessage* GetInstance();

    // Shows the panel with `text`; with `autohide` the panel hides 3 s later (frame clock),
    // whatever was shown in between.
    void ShowMessage(const std::string& text, bool autohide);
    // When the panel is shown: hides it (inactive, empty label) after `afterSec` seconds
    // (at once for 0 or less). When it is hidden: nothing.
    void HideMessage(float afterSec);
    // The nine-ball loader picture for "9ballpool_regular" and "9ballpool" (any case),
    // the default one otherwise.
    void setLoaderImage(std::string_view gameType);

    bool IsShown() const;

    // Builds a default overlay in the active scene: a top canvas, a dimmed full-screen
    // panel that swallows touches, a centred label and a loader. Hidden at first.
    static OverlayMessage* CreateInScene();

  protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    static Engine::Routine HideAfter(Engine::WeakRef<OverlayMessage> overlay, float seconds);
    void Hide();
};

}  // namespace Korvell::Common
