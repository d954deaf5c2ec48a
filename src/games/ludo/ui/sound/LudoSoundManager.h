#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "games/ludo/ui/sound/SoundClip.h"

namespace Korvell::Games::Ludo {

// The Ludo table's sound player. A scene singleton: the first instance is kept, later
// ones remove themselves. While it lives it is the board's and dice's sound player
// (BoardSounds). Every cue is silent while the shared game configuration has sound off;
// stopping works regardless. Main thread.
class LudoSoundManager : public Engine::Component {
  public:
    static LudoSoundManager* Instance;

    // Set by the scene before the manager starts.
    std::vector<SoundClip> SoundClips;

    // Plays the first clip of `type` from its start when it is not playing, or always
    // with `stopAndPlay` (what game code passes). A cue without a clip is ignored.
    void PlayClip(CLIP type, bool stopAndPlay);
    void PlayClip(CLIP type, float volume);
    void PlayClip(CLIP type, bool stopAndPlay, float volume);
    void StopClip(CLIP type);

    bool IsPlaying(CLIP type) const;

    // Whether the shared game configuration lets sounds play (on when none is loaded).
    static bool IsSoundOn();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void MakePlayers();
    SoundClip* Find(CLIP type);
    const SoundClip* Find(CLIP type) const;

    std::vector<SoundClip> soundClips;
    bool playersMade_ = false;
    bool isInstance_ = false;
};

}  // namespace Korvell::Games::Ludo
