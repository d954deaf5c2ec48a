#pragma once

#include "common/launch/GameEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvell::Common {

// The games linked into this build, process-wide, in the order they registered. The
// module registers every game's scenes from it; a development host picks the launched
// game's bots and view from it. Main thread.
class GameCatalogue {
  public:
    // Adds a game; an entry of the same name (ignoring case) is replaced.
    static void Add(GameEntry entry);
    // The game named `name` ignoring case, or nullptr when it is not linked.
    static const GameEntry* Find(std::string_view name);
    static const std::vector<GameEntry>& Entries();
    // The linked games' names joined by ", " (for messages).
    static std::string NamesText();
};

}  // namespace Korvell::Common
