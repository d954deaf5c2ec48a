list(APPEND KORVELL_LUDO_SOURCES
  view/LudoBoardView.cpp
  view/LudoTableView.cpp)
