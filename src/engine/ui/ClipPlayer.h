#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"

namespace Korvell::Engine {

// Plays named clips of a known length on the frame clock (Time::time): a non-looping
// clip is playing until length ÷ speed seconds after Play. One clip plays at a time;
// Play replaces the current one. The view samples currentClip()/normalizedTime().
class ClipPlayer : public Component {
  public:
    float speed = 1.0f;

    void AddClip(const std::string& name, float length, bool loop = false);
    bool HasClip(const std::string& name) const { return clips_.contains(name); }
    // Length in seconds, 0 for an unknown clip.
    float GetClipLength(const std::string& name) const;

    // false (logged) for an unknown clip.
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // The last clip played ("" before any).
    const std::string& currentClip() const { return current_; }
    // 0..1 through the current clip (loops wrap).
    float normalizedTime() const;

  private:
    struct Clip {
        float length = 0.0f;
        bool loop = false;
    };
    std::map<std::string, Clip> clips_;
    std::string current_;
    double startTime_ = 0.0;
    float playSpeed_ = 1.0f;
    bool playing_ = false;
};

}  // namespace Korvell::Engine
