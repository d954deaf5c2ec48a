/*
 * Keeps the process's one live module in a single slot and decides for each call whether it may
 * run. Add stores the module under a new token; the other three methods first run Check on the
 * handle under the mutex. OnMainThread then drops the lock before calling and relies on the owner
 * thread and the depth counter, while OnAnyThread holds the lock throughout. Destroy retires the
 * token first and closes the module afterwards.
 */
#include "host/ModuleRegistry.h"

#include <cstdint>
#include <mutex>
#include <thread>

namespace Korvell::Host {
namespace {

struct Slot {
    std::mutex mutex;  // guards every field but `depth`
    std::uintptr_t live = 0;
    std::uintptr_t lastIssued = 0;
    std::unique_ptr<HostModule> module;
    std::thread::id owner;
    int depth = 0;  // calls in progress; touched on the owner thread only
};

Slot& TheSlot() {
    static Slot slot;
    return slot;
}

std::uintptr_t TokenOf(korvell_module* handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

// Under the lock.
ModuleRegistry::Refusal Check(const Slot& s, korvell_module* handle) {
    const std::uintptr_t token = TokenOf(handle);
    // After the first Add the token is 1. Once that module is destroyed, `live` is 0 and
    // `lastIssued` stays 1, so handle 1 gets Destroyed, while 2 or a null handle gets Unknown.
    if (token != 0 && token == s.live && s.module) {
        return ModuleRegistry::Refusal::None;
    }
    if (token != 0 && token <= s.lastIssued) {
        return ModuleRegistry::Refusal::Destroyed;
    }
    return ModuleRegistry::Refusal::Unknown;
}

// Counts one call in progress for its lifetime.
struct Depth {
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
    int& depth;
};

}  // namespace

korvell_module* ModuleRegistry::Add(std::unique_ptr<HostModule> module) {
    auto& s = TheSlot();
    std::lock_guard lock(s.mutex);
    s.module = std::move(module);
    // Incremented before use, so tokens start at 1 and zero is left to mean that no module is
    // live.
    s.live = ++s.lastIssued;
    s.owner = std::this_thread::get_id();
    s.depth = 0;
    return reinterpret_cast<korvell_module*>(s.live);
}

ModuleRegistry::Refusal ModuleRegistry::OnMainThread(korvell_module* handle, bool reentrant,
                                                     const std::function<void(HostModule&)>& f) {
    auto& s = TheSlot();
    HostModule* module = nullptr;
    {
        std::lock_guard lock(s.mutex);
        if (const Refusal refusal = Check(s, handle); refusal != Refusal::None) {
            return refusal;
        }
        if (s.owner != std::this_thread::get_id()) {
            return Refusal::WrongThread;
        }
        // Taken out so that `f` can run without the lock: it may lead to callbacks that enter this
        // registry again, and locking the non-recursive mutex twice on one thread would deadlock.
        module = s.module.get();
    }
    // On the owner thread from here: only this thread can close the module, and Destroy
    // refuses while `depth` counts this call.
    if (!reentrant && s.depth > 0) {
        return Refusal::Busy;
    }
    // Counted by an object so that the count also drops when `f` throws; otherwise Destroy and
    // later non-reentrant calls would stay Busy.
    Depth depth(s.depth);
    f(*module);
    return Refusal::None;
}

ModuleRegistry::Refusal ModuleRegistry::OnAnyThread(korvell_module* handle,
                                                    const std::function<void(HostModule&)>& f) {
    auto& s = TheSlot();
    std::lock_guard lock(s.mutex);
    if (const Refusal refusal = Check(s, handle); refusal != Refusal::None) {
        return refusal;
    }
    f(*s.module);
    return Refusal::None;
}

ModuleRegistry::Refusal ModuleRegistry::Destroy(korvell_module* handle) {
    auto& s = TheSlot();
    std::unique_ptr<HostModule> module;
    {
        std::lock_guard lock(s.mutex);
        if (const Refusal refusal = Check(s, handle); refusal != Refusal::None) {
            return refusal;
        }
        if (s.owner != std::this_thread::get_id()) {
            return Refusal::WrongThread;
        }
        if (s.depth > 0) {
            return Refusal::Busy;
        }
        // The token is retired in the same locked step that takes the module out, so calls made
        // while it closes, from another thread or from its last callbacks, get Destroyed.
        module = std::move(s.module);
        s.live = 0;
    }
    module.reset();  // outside the lock: closing runs the scenes' last callbacks
    return Refusal::None;
}

}  // namespace Korvell::Host
