list(APPEND KORVELL_CARROM_SOURCES view/CarromBoardView.cpp)
