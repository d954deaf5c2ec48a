# The shipped scene content is compiled in; editing the file re-runs the configure step.
set(_korvell_scene_content ${PROJECT_SOURCE_DIR}/content/korvell-config.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_korvell_scene_content})
file(READ ${_korvell_scene_content} KORVELL_DEFAULT_SCENE_CONTENT)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/config/DefaultSceneContent.cpp.in
  ${CMAKE_CURRENT_BINARY_DIR}/config/DefaultSceneContent.cpp @ONLY)
list(APPEND KORVELL_COMMON_SOURCES
  config/BuildEnv.cpp
  config/EnvironmentConfig.cpp
  config/GameConfig.cpp
  config/GameEnvConfigBase.cpp
  config/SceneContent.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/config/DefaultSceneContent.cpp)
