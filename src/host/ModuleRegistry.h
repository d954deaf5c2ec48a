#pragma once

#include "host/HostModule.h"

#include <functional>
#include <memory>

struct korvell_module;

namespace Korvell::Host {

// The C interface's handles. A handle is a token, never the module's address: tokens
// are not reused, so a handle kept after korvell_destroy is told apart from a live one
// (and from a value that never was a handle) without touching freed memory. The module
// remembers the thread that created it; main-thread calls from another thread, and
// calls that would run or close the engine from inside one of its own callbacks, are
// refused. Process-wide.
class ModuleRegistry {
  public:
    enum class Refusal { None, Unknown, Destroyed, WrongThread, Busy };

    // Takes the module; its token. The calling thread is the module's main thread.
    static korvell_module* Add(std::unique_ptr<HostModule> module);

    // Runs `f` on the module for a main-thread call. `reentrant` false: refused (Busy)
    // while another call on the module is in progress on this thread.
    static Refusal OnMainThread(korvell_module* handle, bool reentrant, const std::function<void(HostModule&)>& f);
    // Runs `f` on the module from any thread, under the registry's lock (so the module
    // cannot close meanwhile); `f` must be short and must not call back into the module.
    static Refusal OnAnyThread(korvell_module* handle, const std::function<void(HostModule&)>& f);

    // Closes the module: main thread, not from inside another call on it.
    static Refusal Destroy(korvell_module* handle);
};

}  // namespace Korvell::Host
