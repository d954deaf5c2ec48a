list(APPEND KORVELL_CARROM_SOURCES
  board/BoardManager.cpp
  board/CarromCoin.cpp
  board/CarromPocket.cpp
  board/CoinAnimator.cpp
  board/CoinBouncer.cpp)
