# Carrom's rooms for the development server, at "/carrom".
korvell_devserver_game(
  FACTORY Korvell::DevServer::Carrom::CarromRoomFactory
  HEADER devserver/carrom/CarromRoomFactory.h
  SOURCES
    carrom/CarromRules.cpp
    carrom/CarromBot.cpp
    carrom/CarromRoom.cpp
    carrom/CarromRoomFactory.cpp
)
