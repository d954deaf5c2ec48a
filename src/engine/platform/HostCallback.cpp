/*
 * Holds one host function behind a mutex and passes outbound text to it. Send takes its own
 * reference under the lock and calls after releasing it, so the function may itself call Set or
 * Send without deadlock.
 */
#include "engine/platform/HostCallback.h"

#include <exception>
#include <memory>
#include <mutex>

#include "engine/core/Logger.h"

namespace Korvell::Engine {
namespace {

std::mutex& HostMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const HostCallback::Function>& Current() {
    static std::shared_ptr<const HostCallback::Function> current;
    return current;
}

}  // namespace

void HostCallback::Set(Function function) {
    // An empty function is stored as a null pointer, so IsSet and Send need only a null test.
    auto next = function ? std::make_shared<const Function>(std::move(function)) : nullptr;
    std::lock_guard lock(HostMutex());
    Current() = std::move(next);
}

bool HostCallback::IsSet() {
    std::lock_guard lock(HostMutex());
    return Current() != nullptr;
}

bool HostCallback::Send(std::string_view json) {
    // This copy keeps the function alive until the call returns, even if another thread replaces
    // it meanwhile.
    std::shared_ptr<const Function> function;
    {
        std::lock_guard lock(HostMutex());
        function = Current();
    }
    if (!function) {
        Logger::LogWarning("no host registered; an outbound record was dropped");
        return false;
    }
    try {
        (*function)(json);
        return true;
    } catch (const std::exception& e) {
        Logger::LogError(std::string("the host callback failed: ") + e.what());
    } catch (...) {
        Logger::LogError("the host callback failed with an unknown exception");
    }
    return false;
}

}  // namespace Korvell::Engine
