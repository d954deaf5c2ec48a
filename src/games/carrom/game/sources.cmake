list(APPEND KORVELL_CARROM_SOURCES game/GameManager.cpp)
