#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Korvell::Common {

// The one gateway between the module and its host app. Outbound: every record goes
// through callNativeMethod, which hands the JSON text to the host's method (the
// `callParentAppNativeMethod` stand-in the host layer registers with
// Engine::HostCallback). Inbound: the
// host's app-state notifications, turned into the TovikPaused notification.
// Main thread only; nothing here throws.
class NativePlatformCommunicator {
  public:
    static constexpr std::string_view DidEnterBackgroundAppState = "didEnterBackground";
    static constexpr std::string_view WillEnterForegroundAppState = "willEnterForeground";
    static constexpr std::string_view DidBecomeActiveAppState = "didBecomeActive";
    static constexpr std::string_view WillResignActiveAppState = "willResignActive";

    // Sees every record the module sends, with whether it reached the host (in the
    // tovik environment records are only logged). For development hosts and tests.
    using RecordObserver = std::function<void(const std::string& data, bool delivered)>;
    using PauseListener = std::function<void(bool paused)>;
    using ListenerId = std::uint64_t;

    static void SetRecordObserver(RecordObserver observer);

    // Logs the data, then, unless the active build configuration is tovik, hands it
    // to the host. An empty text (a record that could not be built) is not sent.
    static void callNativeMethod(std::string_view data);
    // Status events and content errors.
    static void SendEventToPlatform(std::string_view gameState);
    // The final records (result, close request, practice completion).
    static void GoBackToPlatformWithData(std::string_view data);
    // Sends {"type":"closeClient"}; used by the development tools only.
    static void GoBackToPlatform();

    // The host's app-state notification. The four states are matched ignoring case:
    // background/resign raise TovikPaused(true), foreground/active raise it with false,
    // anything else only logs.
    static void applicationStateDidChange(std::string_view applicationState);

    // TovikPaused subscribers, called in the order they were added. A throwing
    // subscriber is logged and the others still run.
    static ListenerId AddTovikPausedListener(PauseListener listener);
    static void RemoveTovikPausedListener(ListenerId id);
    static std::size_t TovikPausedListenerCount();

    // Drops the observer and every subscriber (module shutdown, tests).
    static void Reset();
};

}  // namespace Korvell::Common
