#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Korvell::Games::Carrom {

// The Carrom table's sound cues, in their fixed order. A cue's name (ClipName) names its
// clips in the sound manager's clip list, and is the name the board and the striker
// play (CarromClips).
enum class CLIP : std::int32_t {
    DEFAULT = 0,
    GAME_OPENING = 1,
    STRIKER_HIT_CARROMMEN = 2,
    STRIKER_HIT_BOARD = 3,
    CARROMMEN_HIT_CARROMMEN = 4,
    CORRECT_MEN_POCKETED = 5,
    OPPONENT_MEN_POCKETED = 6,
    STRIKER_MOVED = 7,
    STRIKER_POCKETED = 8,
    STRIKER_NO_MEN_HIT = 9,
    COUNTDOWN_TIMER = 10,
    POCKETED_MEN_COLLECTED = 11,
    LAST_5SECOND_TIMER = 12,
    WINNER_SOUND = 13,
    LOSER_SOUND = 14,
    PLAYER_TURN = 15,
    CATAPULT = 16,
};

inline constexpr std::array<std::string_view, 17> kClipNames{
    "DEFAULT",           "GAME_OPENING",         "STRIKER_HIT_CARROMMEN",  "STRIKER_HIT_BOARD",
    "CARROMMEN_HIT_CARROMMEN", "CORRECT_MEN_POCKETED", "OPPONENT_MEN_POCKETED", "STRIKER_MOVED",
    "STRIKER_POCKETED",  "STRIKER_NO_MEN_HIT",   "COUNTDOWN_TIMER",        "POCKETED_MEN_COLLECTED",
    "LAST_5SECOND_TIMER", "WINNER_SOUND",        "LOSER_SOUND",            "PLAYER_TURN",
    "CATAPULT",
};

constexpr std::string_view ClipName(CLIP type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kClipNames.size() ? kClipNames[i] : std::string_view("UNKNOWN");
}

// The cue named exactly, or none.
inline std::optional<CLIP> ParseClip(std::string_view name) {
    for (std::size_t i = 0; i < kClipNames.size(); ++i) {
        if (kClipNames[i] == name) {
            return static_cast<CLIP>(i);
        }
    }
    return std::nullopt;
}

}  // namespace Korvell::Games::Carrom
