list(APPEND KORVELL_COMMON_SOURCES debugger/Debug.cpp debugger/LogBounds.cpp debugger/LogMasking.cpp)
