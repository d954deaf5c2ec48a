list(APPEND KORVELL_COMMON_SOURCES
  popups/EmojiPopupBox.cpp
  popups/GenericPopup.cpp
  popups/PopupBox.cpp
  popups/PopupWidgets.cpp
  popups/PriceInfoPopupBox.cpp
  popups/QuitPopupBox.cpp
  popups/SettingsPopupBox.cpp)
