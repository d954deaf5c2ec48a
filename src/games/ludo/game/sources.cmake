list(APPEND KORVELL_LUDO_SOURCES
  game/BotPacer.cpp
  game/GamePlayUIManager.cpp
  game/LudoBot.cpp
  game/LudoGameManager.cpp
  game/LudoMatchAnswers.cpp
  game/LudoTableScene.cpp)
