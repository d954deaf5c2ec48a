list(APPEND KORVELL_COMMON_SOURCES
  sound/SoundManager.cpp)
