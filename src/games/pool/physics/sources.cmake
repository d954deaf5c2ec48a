list(APPEND KORVELL_POOL_SOURCES
  physics/BallSpawnPosition.cpp
  physics/BallStoppingTrigger.cpp
  physics/BallsAcceleratingTrigger.cpp
  physics/ContactGuarantee.cpp
  physics/CueBall.cpp
  physics/CustomPhysicsSimulator.cpp
  physics/PocketedBallHolder.cpp
  physics/PoolBall.cpp
  physics/PoolPocket.cpp
  physics/PoolPocketTrigger.cpp
  physics/PoolRail.cpp)
