list(APPEND KORVELL_ENGINE_SOURCES loop/Engine.cpp loop/MainThreadQueue.cpp loop/Time.cpp)
