#pragma once

#include <string>

#include "common/popups/PopupBox.h"

namespace Korvell::Engine {
class Button;
class ClipPlayer;
class GameObject;
class Toggle;
}  // namespace Korvell::Engine

namespace Korvell::Common::UI {

class QuitPopupBox;

// The settings panel: sound, vibration and chat switches kept in the shared game
// configuration, and the leave button that opens the quit question. Opening closes the
// other popups and is reported to the host when the game names an event.
class SettingsPopupBox : public PopupBox {
  public:
    // The game's part of the panel.
    struct Options {
        std::string openedEvent;  // host status event of the opening; empty: none
        std::string showClip;     // the panel's show and hide clips; empty: not animated
        std::string hideClip;
    };

    QuitPopupBox* LeavePopup = nullptr;
    Engine::Toggle* soundToggle = nullptr;
    Engine::Toggle* vibrationToggle = nullptr;
    Engine::Toggle* chatToggle = nullptr;
    Engine::Button* leaveButton = nullptr;
    Engine::Button* closeButton = nullptr;
    Engine::ClipPlayer* anim = nullptr;
    bool isOpen = false;

    static SettingsPopupBox* CreateUnder(Engine::GameObject* parent, QuitPopupBox* leavePopup,
                                         Options options);

    // Ignored when already in that state.
    void ShowPopup(bool show) override;

    void OnSoundToggle(bool on);
    void OnVibrationToggle(bool on);
    void OnChatToggle(bool on);
    void OnLeaveButton();

  protected:
    void Awake() override;

  private:
    Options options_;
    void ReadSwitches();
};

}  // namespace Korvell::Common::UI
