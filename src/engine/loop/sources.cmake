list(APPEND KORVELL_ENGINE_SOURCES loop/MainThreadQueue.cpp)
