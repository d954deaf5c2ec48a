list(APPEND KORVELL_POOL_SOURCES
  game/GameManager.cpp
  game/PoolTableInstaller.cpp
)
