/*
 * Tracks the sounds of one source as voices and tells the backend when each starts, stops or
 * changes volume. Whether a voice still sounds is computed from the frame clock, its start time
 * and its pitch, never asked of the backend. Play owns a single main voice, remembered by mainId_,
 * while PlayOneShot adds voices beside it. Finished voices stay in the list until the next Play or
 * PlayOneShot prunes them.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"

namespace Korvell::Engine {
namespace {

// Counting starts at 1, which leaves 0 free to mean no main voice, and ids are shared by all
// sources.
AudioBackend::VoiceId NextVoiceId() {
    static AudioBackend::VoiceId last = 0;
    return ++last;
}

}  // namespace

void AudioSource::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? Mathf::Clamp01(volume) : 0.0f;
    for (const auto& v : voices_) {
        AudioBackend::Current().SetVolume(v.id, mute_ ? 0.0f : volume_ * v.volumeScale);
    }
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        return;
    }
    // Keep each voice's position in its clip: rebase its start for the new speed.
    const double now = Time::time();
    for (auto& v : voices_) {
        const float oldSpeed = std::fabs(v.pitch);
        const float newSpeed = std::fabs(pitch);
        if (newSpeed > 0.0f) {
            const double played = (now - v.start) * oldSpeed;
            // A voice 2 s in at pitch 1 that changes to pitch 2 gets a start 1 s ago, and 1 s at
            // double speed is again 2 s.
            v.start = now - played / newSpeed;
        }
        v.pitch = pitch;
    }
    pitch_ = pitch;
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Sending the stored volume again makes the new mute state reach voices already sounding.
    SetVolume(volume_);
}

bool AudioSource::Sounding(const Voice& v) const {
    if (!v.clip) {
        return false;
    }
    if (v.loop) {
        return true;
    }
    const float speed = std::fabs(v.pitch);
    if (speed == 0.0f) {
        return true;
    }
    // A 3 s clip at pitch 1.5 sounds for 2 s of frame time.
    return (Time::time() - v.start) * speed < v.clip->length;
}

void AudioSource::StartVoice(Voice& v) {
    v.id = NextVoiceId();
    v.start = Time::time();
    v.pitch = pitch_;
    AudioBackend::PlayRequest request;
    request.clip = v.clip.get();
    request.volume = mute_ ? 0.0f : volume_ * v.volumeScale;
    request.pitch = pitch_;
    request.loop = v.loop;
    AudioBackend::Current().Play(v.id, request);
}

void AudioSource::Prune() {
    std::vector<Voice> keep;
    for (auto& v : voices_) {
        if (Sounding(v)) {
            keep.push_back(std::move(v));
        } else if (v.id == mainId_) {
            mainId_ = 0;
        }
    }
    voices_ = std::move(keep);
}

const AudioSource::Voice* AudioSource::MainVoice() const {
    for (const auto& v : voices_) {
        if (v.id == mainId_ && mainId_ != 0) {
            return &v;
        }
    }
    return nullptr;
}

void AudioSource::Play() {
    // Play restarts the main clip; one-shots keep sounding.
    if (mainId_ != 0) {
        AudioBackend::Current().Stop(mainId_);
        // The lambda compares with mainId_, so the id may be reset only after the erase.
        std::erase_if(voices_, [this](const Voice& v) { return v.id == mainId_; });
        mainId_ = 0;
    }
    Prune();
    // The previous main voice is already stopped by now, even when there is no clip or the source
    // is disabled.
    if (!clip || !isActiveAndEnabled()) {
        return;
    }
    Voice v;
    v.clip = clip;
    v.loop = loop;
    StartVoice(v);
    mainId_ = v.id;
    voices_.push_back(std::move(v));
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) {
        return;
    }
    Prune();
    Voice v;
    v.clip = oneShot;
    v.loop = false;
    // A negative scale becomes silence and a non-finite one counts as 1; values above 1 are kept.
    v.volumeScale = std::isfinite(volumeScale) ? (volumeScale < 0.0f ? 0.0f : volumeScale) : 1.0f;
    StartVoice(v);
    voices_.push_back(std::move(v));
}

void AudioSource::Stop() {
    for (const auto& v : voices_) {
        AudioBackend::Current().Stop(v.id);
    }
    voices_.clear();
    mainId_ = 0;
}

bool AudioSource::isPlaying() const {
    for (const auto& v : voices_) {
        if (Sounding(v)) {
            return true;
        }
    }
    return false;
}

float AudioSource::time() const {
    const Voice* v = MainVoice();
    if (v == nullptr || !Sounding(*v)) {
        return 0.0f;
    }
    double t = (Time::time() - v->start) * std::fabs(v->pitch);
    if (v->loop && v->clip->length > 0.0f) {
        // A looping 3 s clip that has run for 7 s reports 1 s.
        t = std::fmod(t, static_cast<double>(v->clip->length));
    }
    return static_cast<float>(t);
}

void AudioSource::Awake() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace Korvell::Engine
