/*
 * Passes JSON records out to the host and brings the host's application state changes back in as
 * pause notices. The outgoing calls all go through callNativeMethod, which logs the record, tries
 * to deliver it and then tells one observer how that went. Incoming states are reduced to paused
 * or resumed and handed to the registered listeners. The observer and the listeners share one
 * static State.
 */
#include "common/host/NativePlatformCommunicator.h"

#include "common/config/BuildEnv.h"
#include "common/config/EnvironmentConfig.h"
#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "engine/platform/HostCallback.h"

#include <cctype>
#include <exception>
#include <vector>

namespace Korvell::Common {
namespace {

using Debugger::Debug;

struct Listener {
    NativePlatformCommunicator::ListenerId id;
    NativePlatformCommunicator::PauseListener fn;
};

struct State {
    NativePlatformCommunicator::RecordObserver observer;
    std::vector<Listener> listeners;
    NativePlatformCommunicator::ListenerId lastId = 0;
};

// A function-local static is constructed on first use, so it is ready even for a call made during
// another file's static initialization.
State& TheState() {
    static State state;
    return state;
}

bool InEditorEnvironment() {
    const auto& active = Configuration::EnvironmentConfig::ActiveConfig;
    // With no active config this is false, so records do go to the host; has_value must come first
    // because reading an empty optional is undefined.
    return active.has_value() && active->env == Configuration::BuildEnv::tovik;
}

void RaisePaused(bool paused, std::string_view state) {
    // Iterating over a copy lets a listener add or remove listeners during the round. One removed
    // midway is still called this time, and one added midway waits for the next change.
    const std::vector<Listener> snapshot = TheState().listeners;
    for (const Listener& listener : snapshot) {
        // The try block sits inside the loop so that one throwing listener does not keep the later
        // ones from being told.
        try {
            if (listener.fn) {
                listener.fn(paused);
            }
        } catch (const std::exception& e) {
            Debug::LogError("OnTovikPaused : applicationState : " + std::string(state) + " : " + e.what());
        } catch (...) {
            Debug::LogError("OnTovikPaused : applicationState : " + std::string(state) +
                            " : unknown failure");
        }
    }
}

}  // namespace

void NativePlatformCommunicator::SetRecordObserver(RecordObserver observer) {
    TheState().observer = std::move(observer);
}

void NativePlatformCommunicator::callNativeMethod(std::string_view data) {
    Debug::LogWarning("callNativeMethod : data : " + std::string(data));
    // Event classes return empty text when they had no table, so this is where such an event
    // stops. The observer is not told about it.
    if (data.empty()) {
        Debug::LogError("callNativeMethod : nothing to send");
        return;
    }
    // In the editor environment the record is only logged; the observer still sees it.
    const bool delivered = !InEditorEnvironment() && Engine::HostCallback::Send(data);
    State& state = TheState();
    try {
        if (state.observer) {
            // The observer runs after the delivery attempt and gets its own copy of the text;
            // delivered is false both in the editor environment and when Send reports failure.
            state.observer(std::string(data), delivered);
        }
    } catch (...) {
        // An observer's exception ends here, so it cannot reach the game code that sent the
        // record.
        Debug::LogError("callNativeMethod : record observer failed");
    }
}

void NativePlatformCommunicator::SendEventToPlatform(std::string_view gameState) {
    callNativeMethod(gameState);
}

void NativePlatformCommunicator::GoBackToPlatformWithData(std::string_view data) {
    callNativeMethod(data);
}

void NativePlatformCommunicator::GoBackToPlatform() {
    // A bare close request with no data or reason, which therefore needs no table.
    callNativeMethod(R"({"type":"closeClient"})");
}

void NativePlatformCommunicator::applicationStateDidChange(std::string_view applicationState) {
    Debug::LogWarning("applicationStateDidChange : applicationState : " + std::string(applicationState));
    // Two states map to each value and the last one is not remembered, so resigning active and
    // then entering the background tells listeners paused = true twice. Listeners must tolerate
    // repeats. A state outside these four is only logged.
    if (Korvell::Common::StringExtensions::IsEqualsIgnoreCase(applicationState, DidEnterBackgroundAppState) ||
        Korvell::Common::StringExtensions::IsEqualsIgnoreCase(applicationState, WillResignActiveAppState)) {
        RaisePaused(true, applicationState);
    } else if (Korvell::Common::StringExtensions::IsEqualsIgnoreCase(applicationState,
                                                                     WillEnterForegroundAppState) ||
               Korvell::Common::StringExtensions::IsEqualsIgnoreCase(applicationState,
                                                                     DidBecomeActiveAppState)) {
        RaisePaused(false, applicationState);
    }
}

NativePlatformCommunicator::ListenerId NativePlatformCommunicator::AddTovikPausedListener(
    PauseListener listener) {
    State& state = TheState();
    // Incrementing first makes the first id 1, leaving 0 as a value no early listener gets.
    const ListenerId id = ++state.lastId;
    state.listeners.push_back({id, std::move(listener)});
    return id;
}

void NativePlatformCommunicator::RemoveTovikPausedListener(ListenerId id) {
    // An unknown or already removed id matches nothing and is harmless.
    std::erase_if(TheState().listeners, [id](const Listener& l) { return l.id == id; });
}

std::size_t NativePlatformCommunicator::TovikPausedListenerCount() {
    return TheState().listeners.size();
}

void NativePlatformCommunicator::Reset() {
    State& state = TheState();
    state.observer = nullptr;
    // lastId is kept on purpose of uniqueness: if ids 1 and 2 were given out before the reset, the
    // next is 3, so a stale id cannot remove a newer listener.
    state.listeners.clear();
}

}  // namespace Korvell::Common
