#pragma once

namespace Korvell::Games::Pool {

// Pool's entry in the game catalogue (landscape; its scene and table installer, the
// reset of its build configuration, its bots).
struct PoolGame {
    static void Register();
};

}  // namespace Korvell::Games::Pool
