list(APPEND KORVELL_SESSION_SOURCES encoding/EncoderSupport.cpp)
