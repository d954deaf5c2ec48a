list(APPEND KORVELL_LUDO_SOURCES
  themes/LudoThemeCatalogue.cpp
  themes/ThemeColorComponent.cpp
  themes/ThemeComponent.cpp
  themes/ThemeComponentBase.cpp
  themes/ThemeManager.cpp
  themes/ThemePawnComponent.cpp
  themes/ThemeSpriteComponent.cpp
  themes/ThemeSpriteSwapButtonComponent.cpp
  themes/ThemeUIImageComponent.cpp)
