list(APPEND KORVELL_ENGINE_SOURCES audio/AudioBackend.cpp audio/AudioSource.cpp)
