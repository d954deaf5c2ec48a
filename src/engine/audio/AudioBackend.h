#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace Korvell::Engine {

// What makes sources audible. The engine keeps time itself (AudioSource.isPlaying follows
// the frame clock); a backend only starts and stops sounds. Main thread.
class AudioBackend {
  public:
    using VoiceId = std::uint64_t;

    struct PlayRequest {
        const AudioClip* clip = nullptr;
        float volume = 1.0f;  // already includes mute (0) and one-shot scale
        float pitch = 1.0f;
        bool loop = false;
    };

    virtual ~AudioBackend() = default;
    virtual void Play(VoiceId voice, const PlayRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;

    // The backend in use (silent by default). Set before sources play.
    static AudioBackend& Current();
    static void SetCurrent(std::shared_ptr<AudioBackend> backend);
};

}  // namespace Korvell::Engine
