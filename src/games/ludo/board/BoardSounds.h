#pragma once

#include <functional>
#include <string>

namespace Korvell::Games::Ludo {

// The board's sound requests ("PAWN_MOVE", "PAWN_HOME", "PAWN_KILL", "PAWN_SAFE"),
// forwarded to whatever the table's sound manager installs. Main thread only.
class BoardSounds {
  public:
    static constexpr const char* PAWN_MOVE = "PAWN_MOVE";
    static constexpr const char* PAWN_HOME = "PAWN_HOME";
    static constexpr const char* PAWN_KILL = "PAWN_KILL";
    static constexpr const char* PAWN_SAFE = "PAWN_SAFE";

    static void SetPlayer(std::function<void(const std::string&)> player);
    static void Play(const std::string& clip);
};

}  // namespace Korvell::Games::Ludo
