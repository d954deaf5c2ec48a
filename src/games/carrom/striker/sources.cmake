list(APPEND KORVELL_CARROM_SOURCES
  striker/CarromStriker.cpp
  striker/PointerArrow.cpp
  striker/StrikerHost.cpp
  striker/StrikerManager.cpp
  striker/StrikerMover.cpp)
