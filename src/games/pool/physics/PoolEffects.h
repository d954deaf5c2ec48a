#pragma once

#include <string>

namespace Korvell::Games::Pool::Gameplay {

// The table's sound clips the balls and the cue ask for.
enum class CLIP { BALL_ROLLING, BALL_HIT_BALL, BALL_HIT_RAIL, BALL_POCKETED, BALL_IN_RACK, CUE_STRIKE };

// What the balls and the cue ask of the table around them: sounds, haptic pulses and
// client logs to the server. The table screen installs one (process-wide, main thread);
// with none installed the requests are dropped.
class IPoolEffects {
  public:
    virtual ~IPoolEffects() = default;
    // restart: start again if already playing; otherwise a playing clip keeps playing.
    virtual void PlaySound(CLIP clip, float volume, bool restart) = 0;
    virtual void LightHaptic() = 0;
    virtual void SendClientLog(const std::string& data, const std::string& trigger) = 0;
};

class PoolEffects {
  public:
    static void Install(IPoolEffects* effects) { current_ = effects; }
    static void PlaySound(CLIP clip, float volume, bool restart) {
        if (current_) {
            current_->PlaySound(clip, volume, restart);
        }
    }
    static void LightHaptic() {
        if (current_) {
            current_->LightHaptic();
        }
    }
    static void SendClientLog(const std::string& data, const std::string& trigger) {
        if (current_) {
            current_->SendClientLog(data, trigger);
        }
    }

  private:
    static inline IPoolEffects* current_ = nullptr;
};

}  // namespace Korvell::Games::Pool::Gameplay
