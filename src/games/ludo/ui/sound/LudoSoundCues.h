#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Korvell::Games::Ludo {

// The table's sound cues, in their fixed order. A cue's name (ClipName) names its
// clips in the shared sound manager's clip list.
enum class CLIP {
    DEFAULT = 0,
    GAME_OPENING,
    WINNER_SOUND,
    LOSER_SOUND,
    PLAYER_TURN,
    ROLL_DICE,
    PAWN_MOVE,
    PAWN_KILL,
    PAWN_HOME,
    PAWN_SAFE,
    TURN_TIMER_ENDING,
    TURN_SKIP,
};

inline constexpr std::array<std::string_view, 12> kClipNames{
    "DEFAULT",   "GAME_OPENING", "WINNER_SOUND", "LOSER_SOUND", "PLAYER_TURN",       "ROLL_DICE",
    "PAWN_MOVE", "PAWN_KILL",    "PAWN_HOME",    "PAWN_SAFE",   "TURN_TIMER_ENDING", "TURN_SKIP",
};

constexpr std::string_view ClipName(CLIP type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kClipNames.size() ? kClipNames[i] : std::string_view("UNKNOWN");
}

// The cue named exactly (as the board and dice name them), or none.
inline std::optional<CLIP> ParseClip(std::string_view name) {
    for (std::size_t i = 0; i < kClipNames.size(); ++i) {
        if (kClipNames[i] == name) {
            return static_cast<CLIP>(i);
        }
    }
    return std::nullopt;
}

}  // namespace Korvell::Games::Ludo
