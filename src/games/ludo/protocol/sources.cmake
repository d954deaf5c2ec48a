list(APPEND KORVELL_LUDO_SOURCES protocol/ServerProtocolNames.cpp)
