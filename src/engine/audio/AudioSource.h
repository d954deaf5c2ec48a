#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Korvell::Engine {

// Plays a clip, or one-shots over it, on the frame clock: a non-looping sound is playing
// for length ÷ |pitch| seconds of Time::time after it started (pitch 0 holds it). Stop
// ends the clip and every one-shot. Disabling the source stops it. Main thread.
class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();
    // The clip or any one-shot is still sounding.
    bool isPlaying() const;
    // Seconds into the clip (0 when not playing).
    float time() const;

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Voice {
        AudioBackend::VoiceId id = 0;
        std::shared_ptr<AudioClip> clip;
        double start = 0.0;
        float pitch = 1.0f;
        bool loop = false;
        float volumeScale = 1.0f;
    };
    bool Sounding(const Voice& v) const;
    void StartVoice(Voice& v);
    void Prune();
    const Voice* MainVoice() const;

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    std::vector<Voice> voices_;
    AudioBackend::VoiceId mainId_ = 0;  // the voice playing `clip`, 0 when none
};

}  // namespace Korvell::Engine
