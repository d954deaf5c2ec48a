/*
 * Plays sound cues as generated sine tones. Play turns a request into a Voice whose pitch comes
 * from the clip's name, and SDL's audio thread pulls samples through Callback into Mix, which
 * advances the voices and drops the finished ones. The voice map is the state both threads share,
 * so each access to it holds mutex_.
 */
#include "engine/view/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/core/Logger.h"

namespace Korvell::View {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kFadeSeconds = 0.01f;
constexpr float kVoiceGain = 0.25f;  // headroom for a few voices at once

}  // namespace

SdlAudioBackend::SdlAudioBackend(bool openDevice) {
    if (!openDevice) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Engine::Logger::LogWarning(std::string("View: no audio (") + SDL_GetError() + "); sounds are silent");
        return;
    }
    audioStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Passing 0 for the allowed changes makes SDL convert to the requested format, so Mix can rely
    // on mono floats at kSampleRate whatever the hardware uses.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Engine::Logger::LogWarning(std::string("View: no audio device (") + SDL_GetError() +
                                   "); sounds are silent");
        return;
    }
    // A device opens paused; callbacks start only here, once device_ is set.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // The device closes first because its callback uses mutex_ and voices_, which are destroyed
    // after this body.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

float SdlAudioBackend::ToneFor(const std::string& clipName) {
    constexpr std::array<float, 8> kScale = {523.25f, 587.33f, 659.25f, 783.99f,
                                             880.00f, 1046.5f, 392.00f, 440.00f};
    // The hash modulo 8 picks the note, so a name keeps its tone for the whole run, and different
    // names may share one.
    return kScale[std::hash<std::string>{}(clipName) % kScale.size()];
}

void SdlAudioBackend::Play(VoiceId voice, const PlayRequest& request) {
    if (request.clip == nullptr) {
        return;
    }
    Voice v;
    v.frequency = ToneFor(request.clip->name) * std::clamp(std::abs(request.pitch), 0.25f, 4.0f);
    v.volume = std::clamp(request.volume, 0.0f, 1.0f);
    const float seconds = std::clamp(request.clip->length, 0.0f, 600.0f);
    v.length = static_cast<std::int64_t>(seconds * kSampleRate);
    v.loop = request.loop;
    if (v.length == 0 && !v.loop) {
        v.length = kSampleRate / 8;  // a clip without a length still clicks audibly
    }
    std::lock_guard lock(mutex_);
    // Reusing an id replaces its voice, which starts again from position 0.
    voices_[voice] = v;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(voice);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

std::size_t SdlAudioBackend::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void SdlAudioBackend::Mix(std::span<float> out) {
    std::lock_guard lock(mutex_);
    const auto fade = static_cast<std::int64_t>(kFadeSeconds * kSampleRate);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        for (float& sample : out) {
            if (!v.loop && v.position >= v.length) {
                break;
            }
            // A silent voice skips the sine but still advances, so raising its volume later
            // resumes it mid-clip.
            if (v.volume > 0.0f) {
                float envelope = 1.0f;
                if (v.position < fade) {
                    // The ramp lasts about 441 samples: position 220 gives an envelope near 0.5,
                    // which avoids a click at the start.
                    envelope = static_cast<float>(v.position) / static_cast<float>(fade);
                } else if (!v.loop && v.length - v.position < fade) {
                    envelope = static_cast<float>(v.length - v.position) / static_cast<float>(fade);
                }
                const float phase =
                    kTwoPi * v.frequency * static_cast<float>(v.position % kSampleRate) / kSampleRate;
                sample += std::sin(phase) * v.volume * envelope * kVoiceGain;
            }
            ++v.position;
        }
        it = (!v.loop && v.position >= v.length) ? voices_.erase(it) : std::next(it);
    }
    // Four voices at full volume sum to 1.0 at most; a fifth could reach 1.25, hence the clamp.
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
    // Mix adds to what the buffer holds, so it has to start from silence.
    std::fill(samples, samples + count, 0.0f);
    static_cast<SdlAudioBackend*>(self)->Mix(std::span<float>(samples, count));
}

}  // namespace Korvell::View
