list(APPEND KORVELL_LUDO_SOURCES
  board/BoardIndexProvider.cpp
  board/LudoBoardLayout.cpp)
