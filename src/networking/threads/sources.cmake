list(APPEND KORVELL_NETWORKING_SOURCES
  threads/AppCommon.cpp
  threads/BaseTimerThread.cpp
  threads/HeartBeatThread.cpp
  threads/KorvellThread.cpp
  threads/MainThreadWake.cpp
  threads/ThreadMonitors.cpp
  threads/TimeOutThread.cpp
  threads/WSTimerNames.cpp)
