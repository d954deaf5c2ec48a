list(APPEND KORVELL_CARROM_SOURCES protocol/CoinType.cpp protocol/CoinVector2.cpp)
