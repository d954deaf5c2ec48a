#pragma once

namespace Korvell::Games::Pool {

// Pool's entry in the game catalogue (landscape; its scene with the table and practice
// installers, the reset of its build configuration, its bots for a match and a practice).
struct PoolGame {
    static void Register();
};

}  // namespace Korvell::Games::Pool
