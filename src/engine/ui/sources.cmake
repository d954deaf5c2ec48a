list(APPEND KORVELL_ENGINE_SOURCES ui/Animator.cpp ui/Button.cpp ui/ClipPlayer.cpp ui/Graphic.cpp ui/Image.cpp ui/LayoutGroup.cpp ui/RectTransform.cpp ui/Toggle.cpp ui/UIRaycaster.cpp)
