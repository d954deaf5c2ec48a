#pragma once

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Ludo {

class LudoSoundManager;

// The table's sound player as scene content: Ludo's clip list, one clip per cue, its
// audio named "sfx_" + the cue in lower case (the view's audio content provides them).
// Main thread.
class LudoSoundSceneBuilder {
  public:
    static LudoSoundManager* Build(Engine::GameObject* parent);
};

}  // namespace Korvell::Games::Ludo
