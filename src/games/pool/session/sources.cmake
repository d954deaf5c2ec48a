list(APPEND KORVELL_POOL_SOURCES
  session/ApplicationContainer.cpp
  session/GameEncoder.cpp
  session/GameService.cpp
  session/GameServiceKinds.cpp
  session/Locators.cpp
  session/SessionTimers.cpp
  session/Table.cpp
)
