list(APPEND KORVELL_CARROM_SOURCES catalogue/CarromGame.cpp)
