list(APPEND KORVELL_CARROM_SOURCES launcher/CarromLauncher.cpp launcher/CarromScene.cpp)
