list(APPEND KORVELL_RECORDING_SOURCES
  JsonDifference.cpp
  Recorder.cpp
  RecordingFile.cpp
  RecordingFormat.cpp
  ReplayScript.cpp
  ReplayServer.cpp
  SecretMask.cpp)
