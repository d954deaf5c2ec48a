list(APPEND KORVELL_LUDO_SOURCES
  launcher/LudoGameStatusEvent.cpp
  launcher/LudoLaunchLog.cpp
  launcher/LudoLauncher.cpp
  launcher/LudoResultUsers.cpp
  launcher/LudoScene.cpp
  launcher/Table.cpp)
