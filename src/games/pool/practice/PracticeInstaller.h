#pragma once

namespace Korvell::Games::Pool {

class PoolLauncher;
class PracticeGameManager;

// Puts the practice manager into the Pool scene, on the table and cue the match's
// installer built there (a practice launch plays on them, with the match's manager
// disabled), and, for a development host, the bot that plays the practice. Registered
// as PoolScene's practice installer.
struct PracticeInstaller {
    struct Options {
        bool bot = false;
        bool botIdle = false;  // no bot plays: the practice waits for the player
        float botDelaySeconds = 0.4f;
    };
    static void Register();
    static void Register(const Options& options);
    static PracticeGameManager* Build(PoolLauncher& launcher, const Options& options);
};

}  // namespace Korvell::Games::Pool
