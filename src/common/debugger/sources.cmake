list(APPEND KORVELL_COMMON_SOURCES debugger/Debug.cpp debugger/LogMasking.cpp)
