list(APPEND KORVELL_POOL_SOURCES
  practice/DummyUIHandler.cpp
  practice/PracticeBot.cpp
  practice/PracticeGameManager.cpp
  practice/PracticeInstaller.cpp
  practice/PracticeSceneBuilder.cpp
)
