#pragma once

#include "games/ludo/ui/popups/PopupBox.h"

namespace Korvell::Engine {
class Button;
class ClipPlayer;
class GameObject;
class Toggle;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

class QuitPopupBox;

// The settings panel: sound, vibration and chat switches kept in the shared game
// configuration, and the leave button that opens the quit question. Opening closes the
// other popups and is reported to the host (LudoSettings).
class SettingsPopupBox : public PopupBox {
  public:
    static constexpr const char* ShowClip = "ShowSettings";
    static constexpr const char* HideClip = "HideSettings";

    QuitPopupBox* LeavePopup = nullptr;
    Engine::Toggle* soundToggle = nullptr;
    Engine::Toggle* vibrationToggle = nullptr;
    Engine::Toggle* chatToggle = nullptr;
    Engine::Button* leaveButton = nullptr;
    Engine::Button* closeButton = nullptr;
    Engine::ClipPlayer* anim = nullptr;
    bool isOpen = false;

    static SettingsPopupBox* CreateUnder(Engine::GameObject* parent, QuitPopupBox* leavePopup);

    // Ignored when already in that state.
    void ShowPopup(bool show) override;

    void OnSoundToggle(bool on);
    void OnVibrationToggle(bool on);
    void OnChatToggle(bool on);
    void OnLeaveButton();

  protected:
    void Awake() override;

  private:
    void ReadSwitches();
};

}  // namespace Korvell::Games::Ludo
