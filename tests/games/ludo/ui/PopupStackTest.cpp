// The popup stack shared by the table's popups: what is open, what blocks the board,
// what is destroyed on closing.
#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PriceInfoPopupBox.h"
#include "common/popups/SettingsPopupBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/ludo/ui/popups/RulesPopup.h"

namespace Korvell::Games::Ludo {
namespace {

using UI::LudoGenericPopup;

class PopupStackTest : public Testing::PopupFixture {
  protected:
    // Counts the PopupBox components under Canvas whose object has this name. The `true` takes in
    // inactive objects too, so a closed popup that still exists counts as one, and a missing
    // Canvas gives 0.
    static int CountNamed(const std::string& name) {
        int n = 0;
        for (Engine::GameObject* root : {Engine::GameObject::Find("Canvas")}) {
            if (root == nullptr) {
                continue;
            }
            for (auto* popup : root->GetComponentsInChildren<PopupBox>(true)) {
                n += popup->gameObject().name() == name ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(PopupStackTest, ShowPushesAndHideClosesAndUnblocksTheBoard) {
    EXPECT_FALSE(PopupBox::IsAnyPopupVisible());
    popups.rules->ShowPopup(true);
    EXPECT_TRUE(popups.rules->gameObject().activeSelf());
    EXPECT_TRUE(PopupBox::IsPopupOpen());
    EXPECT_TRUE(PopupBox::IsAnyPopupVisible());
    EXPECT_TRUE(host.isPopupOpen());

    popups.rules->ShowPopup(false);
    EXPECT_FALSE(popups.rules->gameObject().activeSelf());
    EXPECT_FALSE(PopupBox::IsPopupOpen());
    EXPECT_FALSE(host.isPopupOpen());
    // Destruction takes effect during a frame, so the count is taken after one. A popup that
    // wrongly destroyed itself on closing would give 0 here.
    Tick();
    // A fixed popup stays in the scene for the next opening.
    EXPECT_EQ(CountNamed("RulesPopup"), 1);
}

TEST_F(PopupStackTest, HidingAPopupBelowTheTopRemovesThatPopupOnly) {
    // Both copies carry the same object name, so CountNamed cannot tell them apart. The pointer on
    // the stack is what shows which of the two was removed.
    LudoGenericPopup* lower = LudoGenericPopup::Build("A", "first", true);
    LudoGenericPopup* upper = LudoGenericPopup::Build("B", "second", true);
    lower->ShowPopup(true);
    upper->ShowPopup(true);
    ASSERT_EQ(PopupBox::Stack().size(), 2u);

    lower->ShowPopup(false);
    // Stops the test when the size is wrong, because front() on an empty stack is undefined.
    ASSERT_EQ(PopupBox::Stack().size(), 1u);
    EXPECT_EQ(PopupBox::Stack().front(), upper);
    Tick();
    // The closed copy is gone; the one on top is still shown and still blocks the board.
    ASSERT_EQ(CountNamed("LudoGenericPopup"), 1);
    // Reading `upper` is valid here because exactly one copy is left and the stack has shown it to
    // be this one. `lower` must not be touched after the Tick.
    EXPECT_TRUE(upper->gameObject().activeSelf());
    EXPECT_TRUE(host.isPopupOpen());
}

TEST_F(PopupStackTest, ShowingTwiceNeedsOnlyOneClose) {
    popups.prizeInfo->ShowPopup(true);
    // The second show must not push a second entry. If it did, the single hide below would leave
    // one entry on the stack and the host still blocked.
    popups.prizeInfo->ShowPopup(true);
    popups.prizeInfo->ShowPopup(false);
    EXPECT_TRUE(PopupBox::Stack().empty());
    EXPECT_FALSE(host.isPopupOpen());
}

TEST_F(PopupStackTest, HidingAPopupThatWasNeverShownTouchesNothing) {
    // The rules popup gives the stack something to lose: a hide that popped the top without
    // checking whose entry it was would remove it.
    popups.rules->ShowPopup(true);
    LudoGenericPopup* idle = LudoGenericPopup::Build("T", "M", true);
    idle->ShowPopup(false);
    // Gives a wrongly scheduled destruction time to happen, so that the count below would show it.
    Tick();
    EXPECT_EQ(PopupBox::Stack().size(), 1u);
    EXPECT_TRUE(popups.rules->gameObject().activeSelf());
    // Not on the stack: not destroyed either.
    EXPECT_EQ(CountNamed("LudoGenericPopup"), 1);
}

TEST_F(PopupStackTest, GenericPopupIsACopyWithOkayAndItsTexts) {
    LudoGenericPopup* popup = LudoGenericPopup::Build("Oops", "Connection lost", false);
    EXPECT_NE(popup, LudoGenericPopup::Template);
    EXPECT_EQ(popup->gameObject().parent(), LudoGenericPopup::Template->gameObject().parent());
    // Build returns a hidden copy that is not on the stack yet; ShowPopup does both.
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->title->text, "Oops");
    EXPECT_EQ(popup->message->text, "Connection lost");
    EXPECT_EQ(popup->yesButtonTitle->text, "Okay");
    // No call to SetNoButton was made, so the second button stays hidden.
    EXPECT_FALSE(popup->noButton->gameObject().activeSelf());

    popup->ShowPopup(true);
    // Not dismissable: the background cannot be tapped.
    EXPECT_FALSE(popup->bgDismisser->Click());
    EXPECT_TRUE(popup->gameObject().activeSelf());
    // Okay without an action just closes, and the copy is destroyed.
    EXPECT_TRUE(popup->yesButton->Click());
    EXPECT_FALSE(PopupBox::IsPopupOpen());
    Tick();
    EXPECT_EQ(CountNamed("LudoGenericPopup"), 0);
    // The template has to outlive its copies, since each later Build copies it again.
    EXPECT_NE(LudoGenericPopup::Template, nullptr);
}

TEST_F(PopupStackTest, GenericPopupButtonsRunTheirActionsOnceAndClose) {
    // `yes` and `no` are the expected call counts after one press. The first case presses yes and
    // expects 1 and 0, the second presses no and expects 0 and 1.
    struct Case {
        const char* name;
        bool pressYes;
        bool dismissable;
        int yes;
        int no;
    };
    for (const Case c : {Case{"yes", true, true, 1, 0}, Case{"no", false, true, 0, 1}}) {
        SCOPED_TRACE(c.name);
        int yes = 0;
        int no = 0;
        // The setters return the popup, so they can be chained. Their lambdas hold references to
        // this round's counters, so the popup has to be closed before the round ends.
        LudoGenericPopup* popup = LudoGenericPopup::Build("Leave?", "Sure?", c.dismissable)
                                      ->SetYesButton("Leave", [&] { ++yes; })
                                      ->SetNoButton("Stay", [&] { ++no; });
        EXPECT_EQ(popup->yesButtonTitle->text, "Leave");
        EXPECT_EQ(popup->noButtonTitle->text, "Stay");
        popup->ShowPopup(true);
        EXPECT_TRUE((c.pressYes ? popup->yesButton : popup->noButton)->Click());
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(no, c.no);
        EXPECT_FALSE(PopupBox::IsPopupOpen());
        // Lets the closed copy be destroyed before the next round builds its own.
        Tick();
    }
}

TEST_F(PopupStackTest, DismissableGenericPopupClosesOnItsBackgroundWithoutActions) {
    int yes = 0;
    LudoGenericPopup* popup = LudoGenericPopup::Build("T", "M", true)->SetYesButton("Go", [&] { ++yes; });
    popup->ShowPopup(true);
    EXPECT_TRUE(popup->bgDismisser->Click());
    // Tapping the background closes the popup without counting as an answer, so the yes action
    // must not run.
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(PopupBox::IsPopupOpen());
}

TEST_F(PopupStackTest, OpeningSettingsWhileTheRulesAreOpenClosesTheRules) {
    popups.rules->ShowPopup(true);
    popups.settings->ShowPopup(true);
    EXPECT_FALSE(popups.rules->gameObject().activeSelf());
    // One popup replaces the other instead of covering it: the stack holds 1 entry, not 2, and the
    // board stays blocked because settings is now open.
    ASSERT_EQ(PopupBox::Stack().size(), 1u);
    EXPECT_EQ(PopupBox::Stack().front(), popups.settings);
    EXPECT_TRUE(host.isPopupOpen());
}

TEST_F(PopupStackTest, AnimatedPopupHidesWhenItsClipEnds) {
    popups.settings->ShowPopup(true);
    Tick(0.3f);
    popups.settings->ShowPopup(false);
    // The board is freed as soon as the hide is asked for, while the object stays active until its
    // clip ends. Stack membership and visibility are therefore checked apart.
    EXPECT_FALSE(host.isPopupOpen());
    EXPECT_TRUE(popups.settings->gameObject().activeSelf());  // "HideSettings" plays
    // Two frames of 0.3 s give the hide clip 0.6 s to finish.
    Tick(0.3f, 2);
    EXPECT_FALSE(popups.settings->gameObject().activeSelf());
    EXPECT_FALSE(PopupBox::IsAnyPopupVisible());
}

TEST_F(PopupStackTest, ReopeningDuringTheHideClipKeepsThePopupShown) {
    popups.settings->ShowPopup(true);
    popups.settings->ShowPopup(false);
    // There is no frame between these calls, so the hide is still pending when the popup is shown
    // again.
    popups.settings->ShowPopup(true);
    // Runs 0.9 s, longer than the 0.6 s that completes a hide in the test above. A leftover end of
    // the hide clip would switch the object off within this time.
    Tick(0.3f, 3);
    EXPECT_TRUE(popups.settings->gameObject().activeSelf());
    EXPECT_TRUE(host.isPopupOpen());
}

}  // namespace
}  // namespace Korvell::Games::Ludo
