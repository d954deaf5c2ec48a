#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Korvell::Games::Pool {

namespace Gameplay {
class CueBall;
class PoolBall;
}  // namespace Gameplay

// Free places for a cue ball in hand and a re-spotted nine-ball, reported with every
// shot: the first listed position where a ball-sized sphere overlaps no collider
// (triggers included), else the ball's resting place in the rack (initPos). One per
// scene (Instance: the first created).
class BallSpawnPosition : public Engine::Component {
  public:
    static BallSpawnPosition* Instance() { return instance_; }

    Gameplay::CueBall* cueBall = nullptr;
    Gameplay::PoolBall* ball9 = nullptr;
    std::vector<Engine::Vector3> spawnPositions;
    std::vector<Engine::Vector3> ball9SpawnPositions;

    Engine::Vector3 GetSpawnPosition() const;
    Engine::Vector3 GetBall9SpawnPosition() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static Engine::Vector3 FirstFree(const std::vector<Engine::Vector3>& places, Engine::Vector3 fallback);
    static inline BallSpawnPosition* instance_ = nullptr;
};

}  // namespace Korvell::Games::Pool
