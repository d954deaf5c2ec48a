# --- Popups and sound (the table's popup family and its sound player) ---
list(APPEND KORVELL_LUDO_SOURCES
  ui/sound/LudoSoundManager.cpp)
# --- end popups and sound ---
