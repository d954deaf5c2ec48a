#pragma once

namespace Korvell::Host {

// Adds every game linked into this build to Common::GameCatalogue. Its definition is
// generated at configure time from the games' korvell_game() declarations
// (LinkedGames.cpp.in), so adding a game edits no list here. Main thread; calling it
// again re-adds the same entries.
void RegisterLinkedGames();

}  // namespace Korvell::Host
