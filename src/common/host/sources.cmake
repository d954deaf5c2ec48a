list(APPEND KORVELL_COMMON_SOURCES
  host/CloseClientEventData.cpp
  host/ContentPackageError.cpp
  host/EndGameResultForParentApp.cpp
  host/EndPracticeData.cpp
  host/GameStatusEvent.cpp
  host/HostReturn.cpp
  host/NativePlatformCommunicator.cpp
  host/PracticeCompletion.cpp)
