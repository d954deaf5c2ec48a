#pragma once

#include "engine/core/Component.h"
#include "engine/loop/Time.h"

namespace Korvell::Engine {

// A one-shot or looping effect the view draws (pocket sparkles, win effects). It keeps
// time on the frame clock like the clip player: a non-looping effect is playing for
// `duration` seconds after Play.
class ParticleSystem : public Component {
  public:
    float duration = 1.0f;
    bool loop = false;

    void Play() {
        playing_ = true;
        start_ = Time::time();
    }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_ && (loop || Time::time() - start_ < duration); }
    // Seconds since Play (0 when not playing).
    float time() const { return isPlaying() ? static_cast<float>(Time::time() - start_) : 0.0f; }

  private:
    bool playing_ = false;
    double start_ = 0.0;
};

}  // namespace Korvell::Engine
