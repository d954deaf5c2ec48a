list(APPEND KORVELL_LUDO_SOURCES
  game/BotPacer.cpp
  game/GamePlayUIManager.cpp
  game/LudoBot.cpp
  game/LudoGameManager.cpp
  game/LudoTableScene.cpp)
