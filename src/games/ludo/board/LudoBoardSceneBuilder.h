#pragma once

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Ludo {

class BoardManager;

// Builds the Ludo board's scene objects from LudoBoardLayout: the 88 cells (ring, lanes
// and, inside four yard groups under one parent, the yard cells), four goal places per
// colour, the board input, the orientor and the board manager wired to all of them.
// The picture of the board is drawn by the view later; the geometry is complete here.
// Main thread, in a running scene.
class LudoBoardSceneBuilder {
  public:
    static BoardManager* Build(Engine::GameObject* parent = nullptr);
};

}  // namespace Korvell::Games::Ludo
