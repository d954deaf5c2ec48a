list(APPEND KORVELL_SESSION_SOURCES handlers/CookieAckHandler.cpp handlers/ErrorHandler.cpp handlers/HandlerLog.cpp)
