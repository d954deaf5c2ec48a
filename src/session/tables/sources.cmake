list(APPEND KORVELL_SESSION_SOURCES tables/IgnoreCase.cpp)
