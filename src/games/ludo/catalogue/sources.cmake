list(APPEND KORVELL_LUDO_SOURCES catalogue/LudoGame.cpp)
