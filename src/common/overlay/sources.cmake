list(APPEND KORVELL_COMMON_SOURCES overlay/OverlayMessage.cpp)
