#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "games/pool/physics/PoolEffects.h"

namespace Korvell::Games::Pool {

// The table screen's sound cues, in their fixed order. A cue's name (ClipName) names its
// clips in the shared sound manager's clip list.
enum class CLIP : std::int32_t {
    DEFAULT = 0,
    GAME_OPENING = 1,
    LAST_5SECOND_TIMER = 2,
    WINNER_SOUND = 3,
    LOSER_SOUND = 4,
    PLAYER_TURN = 5,
    CUE_STRIKE = 6,
    BALL_ROLLING = 7,
    BALL_IN_RACK = 8,
    BALL_HIT_BALL = 9,
    BALL_HIT_RAIL = 10,
    FOUL = 11,
    BALL_POCKETED = 12,
};

inline constexpr std::array<std::string_view, 13> kClipNames{
    "DEFAULT",      "GAME_OPENING", "LAST_5SECOND_TIMER", "WINNER_SOUND",  "LOSER_SOUND", "PLAYER_TURN",  "CUE_STRIKE",
    "BALL_ROLLING", "BALL_IN_RACK", "BALL_HIT_BALL",      "BALL_HIT_RAIL", "FOUL",        "BALL_POCKETED",
};

constexpr std::string_view ClipName(CLIP type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kClipNames.size() ? kClipNames[i] : std::string_view("UNKNOWN");
}

// The screen's cue for a sound the balls or the cue ask for.
constexpr CLIP ScreenClip(Gameplay::CLIP clip) {
    switch (clip) {
        case Gameplay::CLIP::BALL_ROLLING:
            return CLIP::BALL_ROLLING;
        case Gameplay::CLIP::BALL_HIT_BALL:
            return CLIP::BALL_HIT_BALL;
        case Gameplay::CLIP::BALL_HIT_RAIL:
            return CLIP::BALL_HIT_RAIL;
        case Gameplay::CLIP::BALL_POCKETED:
            return CLIP::BALL_POCKETED;
        case Gameplay::CLIP::BALL_IN_RACK:
            return CLIP::BALL_IN_RACK;
        case Gameplay::CLIP::CUE_STRIKE:
            return CLIP::CUE_STRIKE;
    }
    return CLIP::DEFAULT;
}

}  // namespace Korvell::Games::Pool
