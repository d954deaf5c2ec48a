# Ludo's rooms for the development server, at "/ludo".
korvell_devserver_game(
  FACTORY Korvell::DevServer::Ludo::LudoRoomFactory
  HEADER devserver/ludo/LudoRoomFactory.h
  SOURCES
    ludo/LudoBoard.cpp
    ludo/LudoRulesConfig.cpp
    ludo/LudoRules.cpp
    ludo/LudoBot.cpp
    ludo/DiceSource.cpp
    ludo/LudoRoom.cpp
    ludo/LudoRoomFactory.cpp
)
