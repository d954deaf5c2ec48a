list(APPEND KORVELL_COMMON_SOURCES
  launch/BaseTable.cpp
  launch/GameCatalogue.cpp
  launch/GameLauncher.cpp
  launch/Launcher.cpp
  launch/LauncherScene.cpp
  launch/LaunchStatus.cpp
  launch/StandAloneLauncher.cpp)
