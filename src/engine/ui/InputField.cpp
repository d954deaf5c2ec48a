/*
 * Edits a line of UTF-8 text and keeps its display in step. A click or ActivateInputField opens an
 * edit, and typed text and keys count only while this object holds Input's text focus. New text is
 * cut to the limit, stored, shown and then announced. An edit ends in EndEdit or OnTextFocusLost,
 * and editing_ keeps the same ending from being reported by both.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Korvell::Engine {
namespace {

bool IsContinuation(char c) {
    // In UTF-8 the bytes after the first one of a code point have the top bits 10.
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Bytes of the first `limit` code points of `text`.
std::size_t PrefixOfCodePoints(std::string_view text, std::size_t limit) {
    std::size_t points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Stops at the first byte of the code point after the last one allowed: limit 2 on "aéb"
        // returns 3, since é takes two bytes.
        if (!IsContinuation(text[i]) && points++ == limit) {
            return i;
        }
    }
    return text.size();
}

}  // namespace

void InputField::SetText(std::string_view value) {
    std::string limited = Limited(value);
    // Compared after the cut, so typing into a full field raises no event.
    if (limited == text_) {
        return;
    }
    text_ = std::move(limited);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    text_ = Limited(value);
    Show();
}

bool InputField::isFocused() const {
    return editing_ && Input::textFocus() == &gameObject();
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled() || isFocused()) {
        return;
    }
    editing_ = true;
    wasCanceled_ = false;
    originalText_ = text_;
    Input::SetTextFocus(&gameObject());
}

void InputField::DeactivateInputField() {
    EndEdit(false);
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnTextInput(std::string_view typed) {
    if (!isFocused()) {
        return;
    }
    SetText(text_ + std::string(typed));
}

void InputField::OnEditKey(EditKey key) {
    if (!isFocused()) {
        return;
    }
    switch (key) {
        case EditKey::Backspace: {
            std::size_t end = text_.size();
            // Steps back over the trailing bytes; the cut below also takes the first byte, so a
            // whole code point goes at once.
            while (end > 0 && IsContinuation(text_[end - 1])) {
                --end;
            }
            if (end > 0) {
                SetText(std::string_view(text_).substr(0, end - 1));
            }
            break;
        }
        case EditKey::Return:
            EndEdit(false);
            break;
        case EditKey::Escape:
            EndEdit(true);
            break;
    }
}

void InputField::OnTextFocusLost() {
    // The focus already moved on; only the edit ends here.
    if (editing_) {
        // wasCanceled_ is still false from the activation, so this counts as a normal end.
        editing_ = false;
        onEndEdit.Invoke(text_);
    }
}

void InputField::OnEnable() {
    Show();
}

void InputField::OnDisable() {
    EndEdit(false);
}

std::string InputField::Limited(std::string_view value) const {
    if (characterLimit <= 0) {
        return std::string(value);
    }
    return std::string(value.substr(0, PrefixOfCodePoints(value, static_cast<std::size_t>(characterLimit))));
}

void InputField::Show() {
    if (textComponent != nullptr && textComponent->IsAlive()) {
        textComponent->text = text_;
    }
    if (placeholder != nullptr && placeholder->IsAlive()) {
        placeholder->SetEnabled(text_.empty());
    }
}

void InputField::EndEdit(bool canceled) {
    if (!editing_) {
        return;
    }
    wasCanceled_ = canceled;
    if (canceled) {
        // Goes through SetText, so a text that really changes back raises onValueChanged before
        // onEndEdit.
        SetText(originalText_);
    }
    // Cleared before the focus is dropped, so an OnTextFocusLost call arriving from that finds no
    // edit to end.
    editing_ = false;
    if (Input::textFocus() == &gameObject()) {
        Input::SetTextFocus(nullptr);  // not editing any more: no second end
    }
    onEndEdit.Invoke(text_);
}

}  // namespace Korvell::Engine
