list(APPEND KORVELL_CARROM_SOURCES view/CarromBoardView.cpp view/CarromSpriteArt.cpp)
list(APPEND KORVELL_CARROM_DEPS Korvell::ViewArt)
