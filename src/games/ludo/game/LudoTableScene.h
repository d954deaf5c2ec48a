#pragma once

namespace Korvell::Games::Ludo {

class LudoLauncher;

// Puts the Ludo table into the game scene when a launch builds it: the main-thread
// dispatcher, the board, the dice corner, the table screen, the game manager the
// launcher hands real matches to, the practice manager it hands practice launches to,
// and, for a development host, the bots. Main thread.
class LudoTableScene {
  public:
    struct Options {
        bool bot = false;
        float botDelaySeconds = 0.3f;
        unsigned botSeed = 1;
        bool botIdle = false;         // the bot only confirms popups
        int botLeaveAfterRolls = -1;  // the bot leaves after this many own rolls (< 0: never)
    };

    // Makes every later Ludo scene build the table (LudoScene's manager installer).
    static void Register(const Options& options);
    static void Register() { Register(Options{}); }

    // Builds the table objects in the active scene and points the launcher at them.
    static void Build(LudoLauncher& launcher, const Options& options);
};

}  // namespace Korvell::Games::Ludo
