list(APPEND KORVELL_SESSION_SOURCES timers/SessionTiming.cpp)
