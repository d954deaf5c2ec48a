#pragma once

#include "engine/core/Event.h"

namespace Korvell::Engine {

// Application focus and pause, raised by the host bridge or the window and delivered on
// the main thread: first to the events' listeners, then to every active and enabled
// component's OnApplicationPause / OnApplicationFocus. Raising the current value again
// is delivered again (the host may repeat a notification). Pausing saves the settings
// first, since a paused app may be killed without notice.
class Application {
  public:
    static Event<bool>& pauseChanged();
    static Event<bool>& focusChanged();

    static void RaisePause(bool paused);
    static void RaiseFocus(bool focused);

    static bool isPaused();
    static bool isFocused();

    // Forgets listeners and state (Engine::Reset).
    static void Reset();
};

}  // namespace Korvell::Engine
