list(APPEND KORVELL_COMMON_SOURCES
  launch/BaseTable.cpp
  launch/LaunchStatus.cpp)
