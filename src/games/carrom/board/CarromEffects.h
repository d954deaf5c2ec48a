#pragma once

#include <functional>
#include <string>

namespace Korvell::Games::Carrom {

// Clip names of the table's sound player.
struct CarromClips {
    static constexpr const char* CARROMMEN_HIT_CARROMMEN = "CARROMMEN_HIT_CARROMMEN";
    static constexpr const char* CORRECT_MEN_POCKETED = "CORRECT_MEN_POCKETED";
    static constexpr const char* STRIKER_MOVED = "STRIKER_MOVED";
    static constexpr const char* CATAPULT = "CATAPULT";
    static constexpr const char* STRIKER_HIT_BOARD = "STRIKER_HIT_BOARD";
};

enum class VibrationStrength { Low, High };

// Sound and vibration for the board and the striker, supplied by the table (the sound
// player and the haptics). Any entry may be empty: then nothing happens. Main thread.
struct CarromEffects {
    // volume 0..1; stopAndPlay restarts a copy that is still playing.
    std::function<void(const std::string& clip, float volume, bool stopAndPlay)> playClip;
    std::function<void(const std::string& clip)> stopClip;
    std::function<void(VibrationStrength)> vibrate;

    void Play(const std::string& clip, float volume, bool stopAndPlay) const {
        if (playClip) {
            playClip(clip, volume, stopAndPlay);
        }
    }
    void Stop(const std::string& clip) const {
        if (stopClip) {
            stopClip(clip);
        }
    }
    void Vibrate(VibrationStrength strength) const {
        if (vibrate) {
            vibrate(strength);
        }
    }
};

}  // namespace Korvell::Games::Carrom
