#pragma once

#include "engine/platform/Screen.h"

#include <functional>
#include <string>

namespace Korvell::Common {

// How a development host asks for bots: the local seat played through the same inputs a
// person uses.
struct GameBotOptions {
    bool idle = false;         // the bot only confirms popups (never plays)
    int leaveAfterRolls = -1;  // the bot leaves the table after this many own turns (< 0: never)
};

// One game as the module, the development host and the view know it. A game fills its
// entry in its own folder and adds it to the GameCatalogue from its registration
// function (declared to the build with korvell_game()). Every function runs on the main
// thread; an empty one means the game has nothing of that kind.
struct GameEntry {
    std::string name;     // lower case; `--game` and the launch record's `game_name` match it ignoring case
    std::string section;  // the game's section of the scene content ("ludo")
    Engine::ScreenOrientation orientation = Engine::ScreenOrientation::Portrait;
    // Registers the game's scenes with the scene manager and their installers (the table
    // a launch builds). Runs once when the module is created.
    std::function<void()> registerScenes;
    // Clears the game's run-time configuration (active build configuration, build tag)
    // when the module closes.
    std::function<void()> resetActive;
    // Makes later scene builds put the game's bots at the table (development hosts).
    std::function<void(const GameBotOptions&)> installBots;
    // Installs the game's art and render models for a view that is open.
    std::function<void()> installView;
};

}  // namespace Korvell::Common
