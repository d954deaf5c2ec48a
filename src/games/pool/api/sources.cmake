list(APPEND KORVELL_POOL_SOURCES
  api/APIManager.cpp
)
