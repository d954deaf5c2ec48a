#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace Korvell::Engine {
struct AudioClip;
class AudioSource;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

// The table's sound cues, in their fixed order.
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

// One scene-set sound: its audio, the cue it serves and how it plays. `source` is the
// player made for it when the sound manager starts.
struct SoundClip {
    std::shared_ptr<Engine::AudioClip> clip;
    CLIP type = CLIP::DEFAULT;
    float volume = 1.0f;
    bool loop = false;
    float pitch = 1.0f;
    Engine::AudioSource* source = nullptr;
};

}  // namespace Korvell::Games::Ludo
