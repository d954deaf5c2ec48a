list(APPEND KORVELL_SESSION_SOURCES steps/SessionSteps.cpp)
