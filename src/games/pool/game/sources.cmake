list(APPEND KORVELL_POOL_SOURCES
  game/CueControllerLink.cpp
  game/GameManager.cpp
  game/PoolTableInstaller.cpp
)
