list(APPEND KORVELL_POOL_SOURCES
  game/CueControllerLink.cpp
  game/GameManager.cpp
  game/PoolBot.cpp
  game/PoolTableInstaller.cpp
)
