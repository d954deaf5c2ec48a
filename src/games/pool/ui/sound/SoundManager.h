#pragma once

#include "common/sound/SoundManager.h"
#include "games/pool/ui/sound/PoolSoundCues.h"

namespace Korvell::Games::Pool {

// The Pool table's sound player: the shared sound manager over Pool's clip list (one
// clip per cue, named after the cue), played by cue. Every cue is silent while sound is
// switched off in the settings. A scene singleton (Instance). Main thread.
class SoundManager : public Common::Sound::SoundManager {
  public:
    static SoundManager* Instance;

    using Common::Sound::SoundManager::IsPlaying;
    using Common::Sound::SoundManager::PlayClip;
    using Common::Sound::SoundManager::StopClip;

    // Plays the cue at `volume` from its start.
    void PlayClip(CLIP type, float volume) { PlayClip(ClipName(type), volume); }
    // Plays the cue (at `volume`, or its own) only when it is not playing or `stopAndPlay`.
    void PlayClip(CLIP type, bool stopAndPlay, float volume) { PlayClip(ClipName(type), stopAndPlay, volume); }
    void PlayClip(CLIP type, bool stopAndPlay) { PlayClip(ClipName(type), stopAndPlay); }
    void StopClip(CLIP type) { StopClip(ClipName(type)); }
    bool IsPlaying(CLIP type) const { return IsPlaying(ClipName(type)); }

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Korvell::Games::Pool
