#pragma once

#include <string_view>
#include <vector>

#include "common/sound/SoundClip.h"
#include "engine/core/Component.h"

namespace Korvell::Common::Sound {

// A table's sound player over the game's clip list, playing cues by name. A scene
// singleton: the first instance is kept, later ones remove themselves. Every cue is
// silent while the shared game configuration has sound off (read at every play);
// stopping works regardless. Main thread.
class SoundManager : public Engine::Component {
  public:
    // The kept instance, or null.
    static SoundManager* Current();

    // The game's clip list, set by the scene before the manager starts.
    std::vector<SoundClip> SoundClips;

    // Plays the first clip named `type` from its start when it is not playing, or always
    // with `stopAndPlay`. A cue without a clip is ignored.
    void PlayClip(std::string_view type, bool stopAndPlay);
    // Sets the clip's volume, then plays it as above (the first form restarts it).
    void PlayClip(std::string_view type, float volume);
    void PlayClip(std::string_view type, bool stopAndPlay, float volume);
    void StopClip(std::string_view type);

    bool IsPlaying(std::string_view type) const;

    // Whether the shared game configuration lets sounds play (on when none is loaded).
    static bool IsSoundOn();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Whether this is the kept instance (false for one that removed itself).
    bool IsCurrent() const { return isInstance_; }

  private:
    void MakePlayers();
    SoundClip* Find(std::string_view type);
    const SoundClip* Find(std::string_view type) const;

    std::vector<SoundClip> soundClips;
    bool playersMade_ = false;
    bool isInstance_ = false;
};

}  // namespace Korvell::Common::Sound
