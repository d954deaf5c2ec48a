list(APPEND KORVELL_LUDO_SOURCES
  view/LudoBoardView.cpp
  view/LudoSpriteArt.cpp
  view/LudoTableView.cpp)
list(APPEND KORVELL_LUDO_DEPS Korvell::ViewArt)
