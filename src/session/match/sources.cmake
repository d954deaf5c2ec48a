list(APPEND KORVELL_SESSION_SOURCES match/MatchConnection.cpp)
