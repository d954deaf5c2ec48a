#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/TextInputHandler.h"

namespace Korvell::Engine {

class Graphic;
class Text;

// A one-line text field. A click focuses it (Input's text focus: on a device, the
// on-screen keyboard is up while it is focused); typed characters are appended up to
// `characterLimit` code points (0: no limit), Backspace removes the last code point.
// Return ends the edit; Escape cancels it, which puts back the text the edit started
// with; losing the focus (a pointer down elsewhere, the object switched off) ends it.
// Every change of the text invokes onValueChanged; the end of an edit invokes onEndEdit
// with wasCanceled() telling a cancel. `textComponent` shows the text and
// `placeholder` shows while the text is empty. Main thread.
class InputField : public Component, public IPointerClickHandler, public ITextInputHandler {
  public:
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    bool interactable = true;
    int characterLimit = 0;
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and invokes onValueChanged when it changed.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    bool isFocused() const;
    bool wasCanceled() const { return wasCanceled_; }
    // Takes the text focus (as a click does) / gives it up, ending the edit.
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& data) override;
    void OnTextInput(std::string_view typed) override;
    void OnEditKey(EditKey key) override;
    void OnTextFocusLost() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string Limited(std::string_view value) const;
    void Show();
    void EndEdit(bool canceled);

    std::string text_;
    std::string originalText_;  // the text when the edit began
    bool editing_ = false;
    bool wasCanceled_ = false;
};

}  // namespace Korvell::Engine
