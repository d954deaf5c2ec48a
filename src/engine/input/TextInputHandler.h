#pragma once

#include <string_view>

namespace Korvell::Engine {

// The editing keys a text field reacts to besides typed characters.
enum class EditKey { Backspace, Return, Escape };

// Implemented by a component that takes typed text while its object holds the text focus
// (Input::SetTextFocus). Main thread, the frame's input phase.
class ITextInputHandler {
  public:
    virtual ~ITextInputHandler() = default;
    // Characters typed (UTF-8, one or more code points).
    virtual void OnTextInput(std::string_view text) = 0;
    virtual void OnEditKey(EditKey key) = 0;
    // The focus went elsewhere (another object, a pointer down outside the field, or
    // SetTextFocus(nullptr)).
    virtual void OnTextFocusLost() = 0;
};

}  // namespace Korvell::Engine
