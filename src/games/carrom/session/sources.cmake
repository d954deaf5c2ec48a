list(APPEND KORVELL_CARROM_SOURCES
  session/ApplicationContainer.cpp
  session/BoXStatusTimer.cpp
  session/ConATimer.cpp
  session/EncoderLocator.cpp
  session/FreestyleGameService.cpp
  session/GameEncoder.cpp
  session/GameService.cpp
  session/RealBoXGameService.cpp
  session/STimer.cpp
  session/ServiceLocator.cpp
  session/Table.cpp
  session/TurnTimer.cpp)
