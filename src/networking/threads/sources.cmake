list(APPEND KORVELL_NETWORKING_SOURCES
  threads/AppCommon.cpp
  threads/BaseTimerThread.cpp
  threads/KorvellThread.cpp
  threads/ThreadMonitors.cpp
  threads/WSTimerNames.cpp)
