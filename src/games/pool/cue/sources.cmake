list(APPEND KORVELL_POOL_SOURCES
  cue/CircleLineRenderer.cpp
  cue/CueBallHandle.cpp
  cue/CueController.cpp
  cue/CueMath.cpp
  cue/CuePowerMeter.cpp
  cue/CueStick.cpp
  cue/PrecisionWheel.cpp
  cue/SpinController.cpp)
