list(APPEND KORVELL_CARROM_SOURCES game/GameManager.cpp game/CarromBot.cpp game/CarromBotAim.cpp)
