list(APPEND KORVELL_LUDO_SOURCES
  board/BoardIndexProvider.cpp
  board/LudoBoardLayout.cpp
  board/BoardCell.cpp
  board/BoardInputManager.cpp
  board/BoardOrientor.cpp)
