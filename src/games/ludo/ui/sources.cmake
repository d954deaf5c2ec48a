# --- Popups and sound (Ludo's own popups, its values for the shared ones, its sound player) ---
list(APPEND KORVELL_LUDO_SOURCES
  ui/popups/LudoPopupTable.cpp
  ui/popups/LudoPopupsSceneBuilder.cpp
  ui/popups/ReportPopupBox.cpp
  ui/popups/RulesPopup.cpp
  ui/popups/ThemesPopup.cpp
  ui/sound/LudoSoundManager.cpp
  ui/sound/LudoSoundSceneBuilder.cpp)
# --- end popups and sound ---
# --- Table screen (panels, badges, pawn-choice popup, network bars, camera fit) ---
list(APPEND KORVELL_LUDO_SOURCES
  ui/screen/CameraManager.cpp
  ui/screen/LudoScreenSceneBuilder.cpp
  ui/screen/MessageToast.cpp
  ui/screen/NetworkIndicator.cpp
  ui/screen/PlayerUI.cpp
  ui/screen/ScorePopUpManager.cpp
  ui/screen/ScoreTileManager.cpp
  ui/screen/SelectPawn.cpp)
# --- end table screen ---
