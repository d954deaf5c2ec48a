list(APPEND KORVELL_POOL_SOURCES
  catalogue/PoolGame.cpp
)
