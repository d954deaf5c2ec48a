list(APPEND KORVELL_ENGINE_SOURCES routines/Routine.cpp routines/RoutineScheduler.cpp)
