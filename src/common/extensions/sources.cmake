list(APPEND KORVELL_COMMON_SOURCES extensions/StringExtensions.cpp)
