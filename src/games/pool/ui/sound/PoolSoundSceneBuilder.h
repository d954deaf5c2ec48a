#pragma once

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Pool {

class SoundManager;

// The table's sound player as scene content: Pool's clip list, one clip per cue, its
// audio named "sfx_pool_" + the cue in lower case (placeholder clips of a fixed length;
// the view's audio plays them as tones). Main thread.
class PoolSoundSceneBuilder {
  public:
    static SoundManager* Build(Engine::GameObject* parent);
};

}  // namespace Korvell::Games::Pool
