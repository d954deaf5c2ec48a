#pragma once

#include "common/sound/SoundManager.h"
#include "games/carrom/board/CarromEffects.h"
#include "games/carrom/ui/sound/CarromSoundCues.h"

namespace Korvell::Games::Carrom {

// One sound of the Carrom clip list: the shared clip record, its `type` being the cue's
// name (ClipName).
using SoundClip = Common::Sound::SoundClip;

// The Carrom table's sound player: the shared sound manager over Carrom's clip list
// (one clip per cue, named after the cue), played by cue. Every cue is silent while the
// sound switch is off; stopping works regardless. A scene singleton (Instance). Main
// thread.
class SoundManager : public Common::Sound::SoundManager {
  public:
    // The kept instance, or null.
    static SoundManager* Instance();

    using Common::Sound::SoundManager::IsPlaying;
    using Common::Sound::SoundManager::PlayClip;
    using Common::Sound::SoundManager::StopClip;

    void PlayClip(CLIP type, bool stopAndPlay) { PlayClip(ClipName(type), stopAndPlay); }
    void PlayClip(CLIP type, float volume) { PlayClip(ClipName(type), volume); }
    void PlayClip(CLIP type, bool stopAndPlay, float volume) { PlayClip(ClipName(type), stopAndPlay, volume); }
    void StopClip(CLIP type) { StopClip(ClipName(type)); }
    bool IsPlaying(CLIP type) const { return IsPlaying(ClipName(type)); }

    // The board's and the striker's sound and vibration: cues through the kept sound
    // manager (none: silent), vibration through the haptics (the vibration switch).
    static CarromEffects BoardEffects();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Korvell::Games::Carrom
