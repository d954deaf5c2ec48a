list(APPEND KORVELL_LUDO_SOURCES
  board/BoardCell.cpp
  board/BoardIndexProvider.cpp
  board/BoardInputManager.cpp
  board/BoardManager.cpp
  board/BoardOrientor.cpp
  board/BoardSounds.cpp
  board/LudoBoardLayout.cpp
  board/LudoBoardSceneBuilder.cpp
  board/Pawn.cpp
  board/PawnAnimatorTemplate1.cpp
  board/PawnAnimatorTemplate2.cpp
  board/PawnPrint.cpp)
