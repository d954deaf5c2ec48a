#pragma once

#include <functional>
#include <string>

#include "games/ludo/ui/popups/PopupBox.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo::UI {

// The generic message box. Each Build makes a new copy next to the scene's template;
// a copy is destroyed when it closes. Pressing yes or no runs that button's action (if
// any) and closes; the background closes it only when built dismissable. Main thread.
class LudoGenericPopup : public PopupBox {
  public:
    // The scene's template (inactive); copies are made under its parent.
    static LudoGenericPopup* Template;

    Engine::Text* title = nullptr;
    Engine::Text* message = nullptr;
    Engine::Text* yesButtonTitle = nullptr;
    Engine::Button* yesButton = nullptr;
    Engine::Text* noButtonTitle = nullptr;
    Engine::Button* noButton = nullptr;
    Engine::Button* bgDismisser = nullptr;
    std::function<void()> OnYes;
    std::function<void()> OnNo;

    // A new hidden popup with the texts, the yes button titled "Okay" without action and
    // the no button hidden; show it with ShowPopup(true).
    static LudoGenericPopup* Build(const std::string& titleText, const std::string& messageText,
                                   bool isDismissable);
    // The popup's objects under `parent` (the scene builder makes the template with it).
    static LudoGenericPopup* CreateUnder(Engine::GameObject* parent);

    LudoGenericPopup* SetYesButton(const std::string& buttonTitle, std::function<void()> action);
    LudoGenericPopup* SetNoButton(const std::string& buttonTitle, std::function<void()> action);

    void PressYes();
    void PressNo();
    void Cancel();

  protected:
    void OnDestroy() override;

  private:
    void RunAndClose(std::function<void()> action);
};

}  // namespace Korvell::Games::Ludo::UI
