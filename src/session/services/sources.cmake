list(APPEND KORVELL_SESSION_SOURCES services/KindLog.cpp services/MainThreadGateway.cpp services/SessionHost.cpp)
