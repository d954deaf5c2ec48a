list(APPEND KORVELL_POOL_SOURCES
  scene/PoolTableLayout.cpp
  scene/PoolCueScene.cpp
  scene/PoolTableScene.cpp)
