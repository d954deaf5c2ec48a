#pragma once

#include "common/sound/SoundManager.h"
#include "games/ludo/ui/sound/LudoSoundCues.h"

namespace Korvell::Games::Ludo {

// The Ludo table's sound player: the shared sound manager over Ludo's clip list (one
// clip per cue, named after the cue), played by cue. While it is the scene's kept
// instance it is the board's and dice's sound player (BoardSounds). Main thread.
class LudoSoundManager : public Common::Sound::SoundManager {
  public:
    static LudoSoundManager* Instance;

    using SoundManager::IsPlaying;
    using SoundManager::PlayClip;
    using SoundManager::StopClip;

    // Plays the first clip of `type` from its start when it is not playing, or always
    // with `stopAndPlay` (what game code passes). A cue without a clip is ignored.
    void PlayClip(CLIP type, bool stopAndPlay) { PlayClip(ClipName(type), stopAndPlay); }
    void PlayClip(CLIP type, float volume) { PlayClip(ClipName(type), volume); }
    void PlayClip(CLIP type, bool stopAndPlay, float volume) {
        PlayClip(ClipName(type), stopAndPlay, volume);
    }
    void StopClip(CLIP type) { StopClip(ClipName(type)); }
    bool IsPlaying(CLIP type) const { return IsPlaying(ClipName(type)); }

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Korvell::Games::Ludo
