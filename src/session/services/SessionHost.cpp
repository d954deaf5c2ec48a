/*
 * Keeps two optional host hooks behind one mutex. Set replaces both together; each trigger copies
 * its hook under the lock and calls it after unlocking, so a hook may itself call Set without
 * deadlock.
 */
#include "session/services/SessionHost.h"

#include <mutex>
#include <utility>

namespace Korvell::Session {

namespace {
std::mutex gMutex;
SessionHost::HideOverlay gHide;
SessionHost::SendEvent gSend;
}  // namespace

void SessionHost::Set(HideOverlay hideOverlay, SendEvent sendEvent) {
    std::lock_guard lock(gMutex);
    gHide = std::move(hideOverlay);
    gSend = std::move(sendEvent);
}

void SessionHost::HideLoadingOverlay() {
    HideOverlay hide;
    {
        std::lock_guard lock(gMutex);
        hide = gHide;
    }
    if (hide) {
        hide();
    }
}

void SessionHost::SendHostEvent(std::string_view eventName) {
    SendEvent send;
    {
        std::lock_guard lock(gMutex);
        send = gSend;
    }
    if (send) {
        send(eventName);
    }
}

}  // namespace Korvell::Session
