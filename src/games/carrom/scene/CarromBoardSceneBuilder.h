#pragma once

#include <vector>

namespace Korvell::Engine {
class GameObject;
}
namespace Korvell::Engine::Physics2D {
class PhysicsScene2D;
}

namespace Korvell::Games::Carrom {

class BoardManager;
class CarromPocket;
class CarromStriker;
class StrikerManager;
class StrikerMover;

// What the builder made, for the game manager and the tests.
struct CarromBoardScene {
    Engine::GameObject* root = nullptr;
    Engine::Physics2D::PhysicsScene2D* physics = nullptr;
    BoardManager* board = nullptr;
    StrikerManager* strikerManager = nullptr;
    CarromStriker* striker = nullptr;
    StrikerMover* mover = nullptr;
    std::vector<CarromPocket*> pockets;
};

// Builds the Carrom board into the active scene from CarromBoardLayout: the physics world,
// the board and its frame, four two-sided rails, four pockets with their "point", both
// baselines with their striker heights, the classic and freestyle starting spots with the
// queen's, the return spots, the coin templates, the striker with its highlight and aim
// arrow, and the slider. Coins are laid out by BoardManager::SetupCoins. Every piece gets
// the world-space render models the desktop view draws (circles, rectangles, lines).
// Main thread.
class CarromBoardSceneBuilder {
  public:
    static CarromBoardScene Build();
};

}  // namespace Korvell::Games::Carrom
