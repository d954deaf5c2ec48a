/*
 * Keeps the last status text in one function-local static, which Show overwrites before it looks
 * for an overlay, so Current is up to date even in a scene without one.
 */
#include "common/launch/LaunchStatus.h"

#include "common/debugger/Debug.h"
#include "common/overlay/OverlayMessage.h"

namespace Korvell::Common {
namespace {

std::string& Text() {
    static std::string text;
    return text;
}

}  // namespace

void LaunchStatus::Show(std::string_view text) {
    Text() = std::string(text);
    Debugger::Debug::Log("Overlay : " + Text());
    if (OverlayMessage* overlay = OverlayMessage::GetInstance()) {
        overlay->ShowMessage(Text(), false);
    }
}

const std::string& LaunchStatus::Current() {
    return Text();
}

void LaunchStatus::Reset() {
    // Clears the kept text only; a message already on the overlay is not touched.
    Text().clear();
}

}  // namespace Korvell::Common
