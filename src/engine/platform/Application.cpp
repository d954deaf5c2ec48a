/*
 * Keeps the current pause and focus flags, with one event for each, in a static object built on
 * first use. A raise stores the flag, then invokes the event, then calls Lifecycle, so a listener
 * that asks isPaused or isFocused already gets the new value.
 */
#include "engine/platform/Application.h"

#include "engine/core/Lifecycle.h"
#include "engine/platform/Platform.h"

namespace Korvell::Engine {
namespace {

struct AppState {
    Event<bool> pause;
    Event<bool> focus;
    bool paused = false;
    bool focused = true;
};

AppState& TheState() {
    static AppState state;
    return state;
}

}  // namespace

Event<bool>& Application::pauseChanged() {
    return TheState().pause;
}
Event<bool>& Application::focusChanged() {
    return TheState().focus;
}

void Application::RaisePause(bool paused) {
    if (paused) {
        // The app may be killed while in the background: keep what was set.
        Platform::settings().Save();
    }
    TheState().paused = paused;
    TheState().pause.Invoke(paused);
    Lifecycle::RaiseApplicationPause(paused);
}

void Application::RaiseFocus(bool focused) {
    TheState().focused = focused;
    TheState().focus.Invoke(focused);
    Lifecycle::RaiseApplicationFocus(focused);
}

bool Application::isPaused() {
    return TheState().paused;
}
bool Application::isFocused() {
    return TheState().focused;
}

// Notifies nobody: the listeners are dropped first, and the flags then go back to the startup
// state, not paused and focused.
void Application::Reset() {
    auto& s = TheState();
    s.pause.RemoveAllListeners();
    s.focus.RemoveAllListeners();
    s.paused = false;
    s.focused = true;
}

}  // namespace Korvell::Engine
