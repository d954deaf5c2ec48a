list(APPEND KORVELL_POOL_SOURCES
  scene/PoolTableLayout.cpp
  scene/PoolTableScene.cpp)
