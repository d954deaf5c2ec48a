list(APPEND KORVELL_LUDO_SOURCES
  practice/LudoPracticeBot.cpp
  practice/LudoPracticeGameManager.cpp
  practice/LudoPracticeSceneBuilder.cpp
  practice/LudoPracticeScript.cpp
  practice/RulesScrollbar.cpp
  practice/RulesSwipe.cpp
  practice/SelectionSpriteAnim.cpp
  practice/TutManager.cpp)
