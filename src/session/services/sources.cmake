list(APPEND KORVELL_SESSION_SOURCES services/MainThreadGateway.cpp services/SessionHost.cpp)
