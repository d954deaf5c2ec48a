#pragma once

namespace Korvell::Games::Pool {

class PoolLauncher;

// Puts a real match's parts into the Pool scene: the main-thread dispatcher, the table
// (physics scene and PoolTable), the game manager and, for a development host, the bot
// that plays the local seat. Registered as PoolScene's installer.
struct PoolTableInstaller {
    struct Options {
        bool bot = false;
        bool botIdle = false;
    };
    static void Register();
    static void Register(const Options& options);
    static void Build(PoolLauncher& launcher, const Options& options);
};

}  // namespace Korvell::Games::Pool
