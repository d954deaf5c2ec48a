#pragma once

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Carrom {

class SoundManager;

// The table's sound player as scene content: Carrom's clip list, one placeholder clip
// per cue the game plays, its audio named "sfx_carrom_" + the cue in lower case (the
// view's audio content provides them). Main thread.
class CarromSoundSceneBuilder {
  public:
    static SoundManager* Build(Engine::GameObject* parent);
};

}  // namespace Korvell::Games::Carrom
