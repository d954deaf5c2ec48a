list(APPEND KORVELL_LUDO_SOURCES
  dice/DiceStage.cpp
  dice/DiceStageDriver.cpp
  dice/PlayerDiceUI.cpp
  dice/PoseRecorder.cpp
  dice/RecordableDice.cpp
  dice/RecordableDiceManager.cpp)
list(APPEND KORVELL_LUDO_DEPS Korvell::Physics3D)
