list(APPEND KORVELL_SESSION_SOURCES channel/GameIO.cpp channel/GameListener.cpp)
