list(APPEND KORVELL_COMMON_SOURCES
  utilities/ImageAnimation.cpp
  utilities/ImageDownloader.cpp
  utilities/MobileHaptics.cpp
  utilities/Sprite.cpp
  utilities/UISafeArea.cpp)
