#pragma once

#include <functional>
#include <string_view>

namespace Korvell::Session {

// The host-facing effects the session stack triggers besides the game manager: hiding
// the loading overlay and sending a host status event ("WS_CONNECTION_ATTEMPT"). The
// game manager installs them when it starts; unset hooks do nothing. Main thread.
class SessionHost {
  public:
    using HideOverlay = std::function<void()>;
    using SendEvent = std::function<void(std::string_view eventName)>;

    static void Set(HideOverlay hideOverlay, SendEvent sendEvent);
    static void HideLoadingOverlay();
    static void SendHostEvent(std::string_view eventName);
};

}  // namespace Korvell::Session
