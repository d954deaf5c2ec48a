list(APPEND KORVELL_ENGINE_SOURCES core/Camera.cpp core/Component.cpp core/GameObject.cpp core/Guard.cpp core/Lifecycle.cpp core/Logger.cpp core/Transform.cpp)
