#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace Korvell::View {

// Sound cues through SDL audio: every clip is a generated tone (its pitch from the clip's
// name, its length the clip's, with a short fade in and out), mixed on SDL's audio thread.
// A voice at volume 0 (sound off or muted) adds nothing. Without an audio device the
// backend stays silent and says so once in the log. Play/Stop/SetVolume: main thread;
// Mix: the audio thread (or a test).
class SdlAudioBackend : public Engine::AudioBackend {
  public:
    static constexpr int kSampleRate = 44100;

    // Opens the default output device when `openDevice` (else mixes only on request).
    explicit SdlAudioBackend(bool openDevice = true);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Play(VoiceId voice, const PlayRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;

    // Adds the sounding voices into `out` (mono floats, -1..1) and advances them.
    void Mix(std::span<float> out);
    bool deviceOpen() const { return device_ != 0; }
    std::size_t voiceCount() const;

    // The tone of a clip name, Hz (a stable pick from a pleasant scale).
    static float ToneFor(const std::string& clipName);

  private:
    struct Voice {
        float frequency = 440.0f;
        float volume = 1.0f;
        std::int64_t length = 0;  // samples; 0 with loop means endless
        std::int64_t position = 0;
        bool loop = false;
    };
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    mutable std::mutex mutex_;
    std::map<VoiceId, Voice> voices_;
    std::uint32_t device_ = 0;
    bool audioStarted_ = false;
};

}  // namespace Korvell::View
