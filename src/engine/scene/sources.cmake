list(APPEND KORVELL_ENGINE_SOURCES scene/ContentPackage.cpp scene/Scene.cpp scene/SceneManager.cpp)
