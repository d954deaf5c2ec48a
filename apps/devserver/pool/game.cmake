# Pool's rooms for the development server, at "/pool".
korvell_devserver_game(
  FACTORY Korvell::DevServer::Pool::PoolRoomFactory
  HEADER devserver/pool/PoolRoomFactory.h
  SOURCES
    pool/PoolRules.cpp
    pool/PoolBot.cpp
    pool/PoolSeats.cpp
    pool/PoolTableState.cpp
    pool/PoolRecords.cpp
    pool/PoolRoom.cpp
    pool/PoolRoomFactory.cpp
)
