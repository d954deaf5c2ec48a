list(APPEND KORVELL_POOL_SOURCES
  table/BallSyncManager.cpp
  table/PoolTable.cpp
)
