# The table screen: panels, info line, bubble, network bars, camera fit, popups, sound.
list(APPEND KORVELL_POOL_SOURCES
  ui/popups/PoolPopupsSceneBuilder.cpp
  ui/popups/TutorialPopupBox.cpp
  ui/screen/CameraManager.cpp
  ui/screen/GamePlayUIManager.cpp
  ui/screen/GameplayUserDetails.cpp
  ui/screen/IconMessageBubble.cpp
  ui/screen/NetworkIndicator.cpp
  ui/screen/PoolScreenSceneBuilder.cpp
  ui/screen/UIBallImages.cpp
  ui/sound/PoolSoundSceneBuilder.cpp
  ui/sound/SoundManager.cpp)
