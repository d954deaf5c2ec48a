list(APPEND KORVELL_POOL_SOURCES
  view/PoolBallPicture.cpp
  view/PoolBallSprite.cpp
  view/PoolCuePicture.cpp
  view/PoolScreenPicture.cpp
  view/PoolSpriteArt.cpp
  view/PoolTablePicture.cpp
  view/PoolTableView.cpp
  view/PoolWheelRidges.cpp)
list(APPEND KORVELL_POOL_DEPS Korvell::ViewArt)
