# --- Table screen, its popups and sound ---
list(APPEND KORVELL_CARROM_SOURCES
  ui/popups/BoXGameStartTimerPopup.cpp
  ui/popups/BoXStatusDialog.cpp
  ui/popups/CarromPopupHost.cpp
  ui/popups/CarromPopupTable.cpp
  ui/screen/CameraManager.cpp
  ui/screen/CarromScreenSceneBuilder.cpp
  ui/screen/GamePlayUIManager.cpp
  ui/screen/GameplayUserDetails.cpp
  ui/screen/NetworkIndicator.cpp
  ui/sound/CarromSoundSceneBuilder.cpp
  ui/sound/SoundManager.cpp)
# --- end table screen ---
