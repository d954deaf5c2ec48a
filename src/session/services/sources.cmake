list(APPEND KORVELL_SESSION_SOURCES services/Guarded.cpp services/MainThreadGateway.cpp services/SessionHost.cpp)
