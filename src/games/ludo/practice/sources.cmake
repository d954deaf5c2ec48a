list(APPEND KORVELL_LUDO_SOURCES
  practice/LudoPracticeBot.cpp
  practice/LudoPracticeGameManager.cpp)
