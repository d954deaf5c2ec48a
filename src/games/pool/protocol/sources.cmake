list(APPEND KORVELL_POOL_SOURCES
  protocol/BallType.cpp
  protocol/Score.cpp)
