/*
 * Tells how far a named clip has run by comparing the frame clock with the start time that Play
 * records; nothing is updated per frame. AddClip fills the table, Play picks an entry, and the
 * queries compute their answer from the shared start time and rate whenever they are asked.
 */
#include "engine/ui/ClipPlayer.h"

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/loop/Time.h"

namespace Korvell::Engine {

void ClipPlayer::AddClip(const std::string& name, float length, bool loop) {
    clips_[name] = Clip{length > 0.0f ? length : 0.0f, loop};
}

float ClipPlayer::GetClipLength(const std::string& name) const {
    const auto it = clips_.find(name);
    return it != clips_.end() ? it->second.length : 0.0f;
}

bool ClipPlayer::Play(const std::string& name) {
    if (!clips_.contains(name)) {
        Logger::LogError("ClipPlayer on '" + gameObject().name() + "': no clip '" + name + "'");
        return false;
    }
    current_ = name;
    startTime_ = Time::time();
    // The rate is fixed here, so changing speed affects only the next Play; a negative speed still
    // plays forwards.
    playSpeed_ = std::fabs(speed);
    playing_ = true;
    return true;
}

void ClipPlayer::Stop() {
    playing_ = false;
}

bool ClipPlayer::isPlaying() const {
    if (!playing_) {
        return false;
    }
    const auto it = clips_.find(current_);
    if (it == clips_.end()) {
        return false;
    }
    // At rate 0 no clip time passes, so the clip counts as playing until Stop or another Play.
    if (it->second.loop || playSpeed_ == 0.0f) {
        return true;
    }
    return (Time::time() - startTime_) * playSpeed_ < it->second.length;
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
    return current_ == name && isPlaying();
}

float ClipPlayer::normalizedTime() const {
    const auto it = clips_.find(current_);
    if (it == clips_.end() || it->second.length <= 0.0f) {
        return 0.0f;
    }
    const double t = (Time::time() - startTime_) * playSpeed_ / it->second.length;
    if (it->second.loop) {
        // Keeps the fraction of the loops run so far: 2.25 gives 0.25.
        return static_cast<float>(t - std::floor(t));
    }
    return static_cast<float>(t < 1.0 ? t : 1.0);
}

}  // namespace Korvell::Engine
