list(APPEND KORVELL_LUDO_SOURCES
  session/ApplicationContainer.cpp
  session/ConATimer.cpp
  session/EncoderLocator.cpp
  session/GameEncoder.cpp
  session/GameService.cpp
  session/GameTimer.cpp
  session/STimer.cpp
  session/ServiceLocator.cpp
  session/TurnTimer.cpp)
list(APPEND KORVELL_LUDO_DEPS Korvell::Session Korvell::Networking)
