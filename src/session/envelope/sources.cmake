list(APPEND KORVELL_SESSION_SOURCES envelope/MessageEnvelope.cpp)
