#pragma once

namespace Korvell::Common {

// What a keyed main-thread action does to one still pending under the same identifier.
enum class KeyPolicy {
    KeepPending,     // the pending one is kept and the new one dropped (at most one per frame)
    ReplacePending,  // the new one takes the pending one's place (the latest wins)
    RunEach,         // both run, in arrival order, in the same frame (none is lost)
};

}  // namespace Korvell::Common
