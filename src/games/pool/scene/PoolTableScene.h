#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace Korvell::Engine {
class GameObject;
namespace Physics3D {
class PhysicsScene3D;
}
}  // namespace Korvell::Engine

namespace Korvell::Games::Pool {

class BallSpawnPosition;
class CustomPhysicsSimulator;
namespace Gameplay {
class BallStoppingTrigger;
class BallsAcceleratingTrigger;
class CueBall;
class PocketedBallHolder;
class PoolBall;
class PoolPocket;
class PoolRail;
}  // namespace Gameplay

// The Pool table's physics scene, built from PoolTableLayout in the active scene: a
// manually stepped physics world with its simulator, the bed, six cushions, six pockets
// (mouth and deep triggers), the holder below them, the rack channel with its two
// triggers, the spawn lists, both variants' object balls (hidden until enabled) and the
// cue ball. Main thread.
struct PoolTableObjects {
    Engine::GameObject* root = nullptr;
    Engine::Physics3D::PhysicsScene3D* scene = nullptr;
    CustomPhysicsSimulator* simulator = nullptr;
    Gameplay::CueBall* cueBall = nullptr;
    std::vector<Gameplay::PoolBall*> ballsList_8Ball;
    std::vector<Gameplay::PoolBall*> ballsList_9Ball;
    std::vector<Gameplay::PoolRail*> poolRails;
    std::vector<Gameplay::PoolPocket*> pockets;
    std::vector<Engine::Vector3> pocketedBallsPositions;
    Gameplay::BallsAcceleratingTrigger* ballsAcceleratingTrigger = nullptr;
    Gameplay::BallStoppingTrigger* ballStoppingTrigger = nullptr;
    Gameplay::PocketedBallHolder* holder = nullptr;
    BallSpawnPosition* spawn = nullptr;

    // The object balls of a game type ("9ballpool..." → nine-ball, else eight-ball).
    const std::vector<Gameplay::PoolBall*>& BallsFor(const std::string& gameType) const;
};

class PoolTableScene {
  public:
    static PoolTableObjects Build();
    // Shows and enables the variant's object balls and the cue ball (what the table does
    // at set-up) and tells the rack the game type; returns the balls in play.
    static std::vector<Gameplay::PoolBall*> StartVariant(PoolTableObjects& table, const std::string& gameType);
};

}  // namespace Korvell::Games::Pool
