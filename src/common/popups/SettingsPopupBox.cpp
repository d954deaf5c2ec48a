/*
 * Shows the sound, vibration and chat switches and writes each change straight to the shared
 * configuration. CreateUnder builds the hidden panel and connects the controls to the handlers
 * below. Every real change of the open state first reloads the switches from the configuration,
 * then runs the animation, and on opening tells the host. The configuration may be absent, and
 * each access checks for that.
 */
#include "common/popups/SettingsPopupBox.h"

#include <utility>

#include "common/config/GameConfig.h"
#include "common/launch/BaseTable.h"
#include "common/popups/PopupWidgets.h"
#include "common/popups/QuitPopupBox.h"
#include "common/utilities/MobileHaptics.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Korvell::Common::UI {

SettingsPopupBox* SettingsPopupBox::CreateUnder(Engine::GameObject* parent, QuitPopupBox* leavePopup,
                                                Options options) {
    Engine::GameObject* root = PopupWidgets::Node(parent, "SettingsPopup", {0.5f, 0.5f}, {0, 0});
    root->SetActive(false);
    auto* popup = root->AddComponent<SettingsPopupBox>();
    popup->canDestroy = false;
    popup->LeavePopup = leavePopup;
    // Has to be read before the options are moved away below. Without a show clip `anim` stays
    // null and is passed on like that by ShowPopup.
    if (!options.showClip.empty()) {
        popup->anim = PopupWidgets::Clips(root, options.showClip, options.hideClip);
    }
    popup->options_ = std::move(options);
    PopupWidgets::Panel(root, "Dim", "ui_dim", {0.5f, 0.5f}, {0, 0});
    Engine::GameObject* box =
        &PopupWidgets::Panel(root, "Box", "ui_settings_box", {0.5f, 0.5f}, {900, 900})->gameObject();
    PopupWidgets::Label(box, "Title", "Settings", {0.5f, 0.92f}, {800, 80}, 44);
    // The three rows sit at 0.75, 0.6 and 0.45 of the 900 high box, so they are 135 apart and,
    // being 80 high, leave 55 between them.
    PopupWidgets::Label(box, "SoundLabel", "Sound", {0.3f, 0.75f}, {400, 80});
    popup->soundToggle = PopupWidgets::Switch(box, "SoundToggle", {0.75f, 0.75f}, {160, 80});
    PopupWidgets::Label(box, "VibrationLabel", "Vibration", {0.3f, 0.6f}, {400, 80});
    popup->vibrationToggle = PopupWidgets::Switch(box, "VibrationToggle", {0.75f, 0.6f}, {160, 80});
    PopupWidgets::Label(box, "ChatLabel", "Chat", {0.3f, 0.45f}, {400, 80});
    popup->chatToggle = PopupWidgets::Switch(box, "ChatToggle", {0.75f, 0.45f}, {160, 80});
    popup->leaveButton = PopupWidgets::ButtonWithLabel(box, "LeaveButton", "ui_button_red", "Leave Table",
                                                       {0.5f, 0.2f}, {480, 120});
    popup->closeButton =
        PopupWidgets::ButtonWithLabel(box, "CloseButton", "ui_button_close", "", {0.92f, 0.92f}, {90, 90});
    popup->soundToggle->onValueChanged.AddListener([popup](bool on) { popup->OnSoundToggle(on); });
    popup->vibrationToggle->onValueChanged.AddListener([popup](bool on) { popup->OnVibrationToggle(on); });
    popup->chatToggle->onValueChanged.AddListener([popup](bool on) { popup->OnChatToggle(on); });
    popup->leaveButton->onClick.AddListener([popup] { popup->OnLeaveButton(); });
    popup->closeButton->onClick.AddListener([popup] { popup->ShowPopup(false); });
    return popup;
}

void SettingsPopupBox::Awake() {
    canDestroy = false;
    // The haptics switch follows the stored vibration switch from the start.
    if (const auto& config = BaseTable::config) {
        // Without a configuration the haptics status is left as it is.
        Utilities::MobileHaptics::SetStatus(config->IsVibrationOn());
    }
}

// Without a configuration every switch shows on, the same default SoundManager uses for sound. The
// values are set without notifying, because a notification would run the toggle handlers, which
// write the configuration back and trigger a haptic.
void SettingsPopupBox::ReadSwitches() {
    const auto& config = BaseTable::config;
    if (soundToggle != nullptr) {
        soundToggle->SetIsOnWithoutNotify(config == nullptr || config->IsSoundOn());
    }
    if (vibrationToggle != nullptr) {
        vibrationToggle->SetIsOnWithoutNotify(config == nullptr || config->IsVibrationOn());
    }
    if (chatToggle != nullptr) {
        chatToggle->SetIsOnWithoutNotify(config == nullptr || config->IsChatOn());
    }
}

void SettingsPopupBox::ShowPopup(bool show) {
    // A repeated request ends here, so the clip is not replayed and the opening is not reported
    // twice.
    if (!ChangeOpenState(show, isOpen)) {
        return;
    }
    ReadSwitches();
    ShowAnimated(show, anim, show ? options_.showClip : options_.hideClip);
    if (show) {
        SendStatusEvent(options_.openedEvent);
    }
}

void SettingsPopupBox::OnSoundToggle(bool on) {
    if (const auto& config = BaseTable::config) {
        config->SetSoundOn(on);
    }
}

void SettingsPopupBox::OnVibrationToggle(bool on) {
    if (const auto& config = BaseTable::config) {
        config->SetVibrationOn(on);
    }
    // Done outside the configuration check, so haptics follow the switch even when nothing can be
    // stored. The status must be set before Low is called, so that the sample is requested with
    // haptics already on.
    Utilities::MobileHaptics::SetStatus(on);
    if (on) {
        Utilities::MobileHaptics::GetInstance()->Low();
    }
}

void SettingsPopupBox::OnChatToggle(bool on) {
    if (const auto& config = BaseTable::config) {
        config->SetChatOn(on);
    }
}

void SettingsPopupBox::OnLeaveButton() {
    // The quit popup is optional, and without one the button does nothing. This panel does not
    // close itself here; that is left to the quit popup's `closesOthers` option.
    if (LeavePopup != nullptr) {
        LeavePopup->ShowPopup(true);
    }
}

}  // namespace Korvell::Common::UI
