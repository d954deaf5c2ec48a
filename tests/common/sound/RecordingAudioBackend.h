#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/loop/Time.h"

namespace Korvell::Common::Sound::Testing {

// Records which clips start (with their volume and the frame clock) and how many voices
// stop: what a table's sound player makes the audio backend hear.
struct RecordingAudioBackend : Engine::AudioBackend {
    std::vector<std::string> played;
    std::vector<float> volumes;
    std::vector<double> playedAt;
    int stops = 0;

    void Play(VoiceId, const PlayRequest& request) override {
        played.push_back(request.clip != nullptr ? request.clip->name : "?");
        volumes.push_back(request.volume);
        playedAt.push_back(Engine::Time::time());
    }
    void Stop(VoiceId) override { ++stops; }
    void SetVolume(VoiceId, float) override {}
    int Count(const std::string& clip) const {
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
};

}  // namespace Korvell::Common::Sound::Testing
