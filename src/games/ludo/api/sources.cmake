list(APPEND KORVELL_LUDO_SOURCES
  api/LudoApiManager.cpp
  api/ReportFraud.cpp
  api/ReportIssue.cpp)
