#pragma once

#include "engine/audio/AudioBackend.h"

namespace Korvell::Engine {

// Plays nothing (headless runs and tests); counts what it was asked.
class SilentAudioBackend final : public AudioBackend {
  public:
    void Play(VoiceId, const PlayRequest&) override { ++playCount; }
    void Stop(VoiceId) override { ++stopCount; }
    void SetVolume(VoiceId, float) override {}

    int playCount = 0;
    int stopCount = 0;
};

}  // namespace Korvell::Engine
