/*
 * Shows a message with its icon, then runs one timed routine that plays the hide clip and switches
 * the bubble off; a new message replaces the text and restarts that routine.
 */
#include "games/pool/ui/screen/IconMessageBubble.h"

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvell::Games::Pool {

using Common::Debugger::Debug;

void IconMessageBubble::ShowMessage(const std::string& message, int32_t iconIndex) {
    Debug::Log("Message Bubble ShowMessage : " + message + " : icon index : " + std::to_string(iconIndex));
    if (iconImage != nullptr) {
        // An index outside the list, such as -1, hides the icon and leaves the text alone.
        const bool known = iconIndex >= 0 && static_cast<std::size_t>(iconIndex) < icons.size();
        if (known) {
            iconImage->sprite = icons[static_cast<std::size_t>(iconIndex)];
        }
        iconImage->gameObject().SetActive(known);
    }
    if (messageText != nullptr) {
        messageText->text = message;
    }
    if (bubble != nullptr) {
        bubble->SetActive(true);
    }
    if (anims != nullptr) {
        anims->Play("ShowBubble");
    }
    // Without this stop, the previous message's timer would close the new one before its full
    // time.
    StopRoutine(hide_);
    hide_ = StartRoutine(HideAfter(kShowSeconds));
}

Engine::Routine IconMessageBubble::HideAfter(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    const bool played = anims != nullptr && anims->Play("HideBubble");
    // The bubble stays active until the clip has run; if no clip played, it is hidden at once.
    if (played) {
        co_await Engine::WaitForSeconds{anims->GetClipLength("HideBubble")};
    }
    if (bubble != nullptr) {
        bubble->SetActive(false);
    }
}

std::string IconMessageBubble::ShownText() const {
    if (bubble == nullptr || !bubble->activeInHierarchy() || messageText == nullptr) {
        return {};
    }
    return messageText->text;
}

}  // namespace Korvell::Games::Pool
