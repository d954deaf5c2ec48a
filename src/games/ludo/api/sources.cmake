list(APPEND KORVELL_LUDO_SOURCES
  api/LudoApiManager.cpp)
