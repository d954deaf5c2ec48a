#pragma once

#include <functional>
#include <string>

#include "common/popups/PopupBox.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Common::UI {

// The generic message box. Each Build makes a new copy next to the scene's template,
// with the template's look; a copy is destroyed when it closes. Pressing yes or no runs
// that button's action (if any) and closes; the background (and the close button, when
// the game's look has one) closes it only when built dismissable. Main thread.
class GenericPopup : public PopupBox {
  public:
    // The game's part of the popup.
    struct Look {
        std::string objectName = "GenericPopup";  // each copy's object name
        bool closeButton = false;                 // a close button, shown when dismissable
    };

    // The scene's template (inactive); copies are made under its parent.
    static GenericPopup* Template;

    Engine::Text* title = nullptr;
    Engine::Text* message = nullptr;
    Engine::Text* yesButtonTitle = nullptr;
    Engine::Button* yesButton = nullptr;
    Engine::Text* noButtonTitle = nullptr;
    Engine::Button* noButton = nullptr;
    Engine::Button* closeButton = nullptr;  // null when the look has none
    Engine::Button* bgDismisser = nullptr;
    std::function<void()> OnYes;
    std::function<void()> OnNo;

    // A new hidden popup with the texts, the yes button titled "Okay" without action and
    // the no button hidden; show it with ShowPopup(true).
    static GenericPopup* Build(const std::string& titleText, const std::string& messageText,
                               bool isDismissable);
    // The popup's objects under `parent` (the game's popup builder makes the template
    // with it).
    static GenericPopup* CreateUnder(Engine::GameObject* parent, const Look& look);

    GenericPopup* SetYesButton(const std::string& buttonTitle, std::function<void()> action);
    GenericPopup* SetNoButton(const std::string& buttonTitle, std::function<void()> action);

    void PressYes();
    void PressNo();
    void Cancel();

  protected:
    void OnDestroy() override;

  private:
    Look look_;
    void RunAndClose(std::function<void()> action);
};

}  // namespace Korvell::Common::UI
