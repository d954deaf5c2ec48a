list(APPEND KORVELL_SESSION_SOURCES timers/SessionTiming.cpp timers/TimerLog.cpp timers/TimerSupport.cpp)
