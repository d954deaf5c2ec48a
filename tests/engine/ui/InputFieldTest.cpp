// The text field through the input layer: taps focus it, typed text and editing keys
// reach only the focused field, and what the field's listeners and text show.
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Korvell::Engine {
namespace {

// Puts two text fields on one canvas so that tests can move the focus between them. The changes
// and ends lists follow field alone; other is there to take the focus away.
class InputFieldTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::screen().SetSize(1000, 1000);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // The fields cover y 600 to 700 and y 200 to 300, so a tap on one cannot land on the
        // other.
        field = MakeField("Field", {100, 600, 800, 100});
        other = MakeField("Other", {100, 200, 800, 100});
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        // wasCanceled is read inside the listener, so the field must have set it before it raises
        // onEndEdit.
        field->onEndEdit.AddListener(
            [this](const std::string& t) { ends.push_back(t + (field->wasCanceled() ? " (cancelled)" : "")); });
    }
    InputField* MakeField(const std::string& name, Rect r) {
        GameObject* o = GameObject::Create(name);
        o->SetParent(canvas);
        auto* rt = o->AddComponent<RectTransform>();
        // With both anchors at the parent's lower left corner, the offsets are simply the corners
        // of r.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->offsetMin = {r.x, r.y};
        rt->offsetMax = {r.xMax(), r.yMax()};
        // Gives the field a graphic for taps to hit.
        o->AddComponent<Image>();
        GameObject* label = GameObject::Create("Text");
        label->SetParent(o);
        label->AddComponent<RectTransform>()->Stretch();
        auto* f = o->AddComponent<InputField>();
        f->textComponent = label->AddComponent<Text>();
        return f;
    }
    // Only queues the tap, at the middle of the field, (500, 650) for the first one. Callers need
    // a Tick before the focus moves.
    static void TapOn(InputField* f) {
        Input::InjectTap(0, f->GetComponent<RectTransform>()->ScreenRect().center());
    }
    // Each call takes a frame of its own, so the text of two calls reaches the field as two
    // separate edits.
    void Type(const std::string& text) {
        Input::InjectText(text);
        Tick();
    }
    void Key(EditKey key) {
        Input::InjectEditKey(key);
        Tick();
    }

    GameObject* canvas = nullptr;
    InputField* field = nullptr;
    InputField* other = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, ATapFocusesItAndTypedTextAndBackspaceEditItByCodePoint) {
    Type("lost");  // nothing has the focus yet
    EXPECT_EQ(field->text(), "");
    TapOn(field);
    Tick();
    ASSERT_TRUE(field->isFocused());
    Type("d");
    Type("\xC3\xA9");  // é: two bytes, one character
    // Must remove both bytes of the é; removing one would leave broken UTF-8 behind the d.
    Key(EditKey::Backspace);
    Type("o!");
    EXPECT_EQ(field->text(), "do!");
    EXPECT_EQ(field->textComponent->text, "do!");
    // One notification per edit, not per character: "o!" arrives as a single change.
    EXPECT_EQ(changes, (std::vector<std::string>{"d", "d\xC3\xA9", "d", "do!"}));
    Key(EditKey::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"do!"});
    Type("x");
    EXPECT_EQ(field->text(), "do!") << "typing after the edit ended";
}

TEST_F(InputFieldTest, EscapeCancelsTheEditAndPutsBackTheTextItBeganWith) {
    // Sets the starting text silently, so changes holds only what the edit itself causes.
    field->SetTextWithoutNotify("keep");
    TapOn(field);
    Tick();
    Type(" more");
    Key(EditKey::Escape);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "keep");
    // Putting the old text back counts as a change and is reported. The end event then carries the
    // restored text, not the abandoned one.
    EXPECT_EQ(changes, (std::vector<std::string>{"keep more", "keep"}));
    EXPECT_EQ(ends, std::vector<std::string>{"keep (cancelled)"});
}

TEST_F(InputFieldTest, APointerDownElsewhereOrSwitchingTheFieldOffEndsTheEdit) {
    TapOn(field);
    Tick();
    Type("a");
    // A single tap does both jobs in one frame: it ends the edit in field and focuses other.
    TapOn(other);
    Tick();
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"a"});
    Type("b");
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(other->text(), "b");

    TapOn(field);
    Tick();
    // Deactivation ends the edit at once, without a Tick. The end is reported although nothing was
    // typed, which gives the second "a".
    field->gameObject().SetActive(false);
    EXPECT_EQ(Input::textFocus(), nullptr);
    EXPECT_EQ(ends, (std::vector<std::string>{"a", "a"}));
    Type("c");
    EXPECT_EQ(field->text(), "a");
}

// One row of the limit test. Each string in typed is injected in a frame of its own, so a row can
// stand for single keys or for one long paste.
struct LimitCase {
    const char* name;
    int limit;
    std::vector<std::string> typed;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the name; otherwise a failure
// would show the raw bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class InputFieldLimitTest : public InputFieldTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(InputFieldLimitTest, TypedTextStopsAtTheCharacterLimit) {
    // The limit counts characters, not bytes, and 0 means no limit.
    field->characterLimit = GetParam().limit;
    TapOn(field);
    Tick();
    for (const std::string& t : GetParam().typed) Type(t);
    EXPECT_EQ(field->text(), GetParam().expected);
}

// In the multibyte row, three é make six bytes. A limit of 2 keeps the first four, so the cut
// falls between characters. The row names become part of the test names, so they must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Limits, InputFieldLimitTest,
    ::testing::Values(LimitCase{"one_at_a_time", 3, {"a", "b", "c", "d"}, "abc"},
                      LimitCase{"pasted_text_is_cut", 3, {"abcdef"}, "abc"},
                      LimitCase{"multibyte_counts_as_one", 2, {"\xC3\xA9\xC3\xA9\xC3\xA9"}, "\xC3\xA9\xC3\xA9"},
                      LimitCase{"no_limit", 0, {"abcdef", "gh"}, "abcdefgh"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Korvell::Engine
