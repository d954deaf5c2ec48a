// The table's popups as the player and the host see them.
#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "common/overlay/OverlayMessage.h"
#include "common/popups/EmojiPopupBox.h"
#include "common/popups/PriceInfoPopupBox.h"
#include "common/popups/QuitPopupBox.h"
#include "common/popups/SettingsPopupBox.h"
#include "common/utilities/MobileHaptics.h"
#include "engine/platform/CountingHaptics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/ludo/protocol/ConnectAckData.h"
#include "games/ludo/themes/ThemeManager.h"
#include "games/ludo/themes/ThemeUIImageComponent.h"
#include "games/ludo/ui/popups/LudoPopupTable.h"
#include "games/ludo/ui/popups/ReportPopupBox.h"
#include "games/ludo/ui/popups/RulesPopup.h"
#include "games/ludo/ui/popups/ThemesPopup.h"

namespace Korvell::Games::Ludo {
namespace {

using Testing::StatusRecord;

// Runs the table's popups against a fake host and compares what they leave behind: stored
// settings, active objects, calls on the host and the status records collected in records. Most
// tests open a popup with ShowPopup(true), press a real button or toggle, then compare the whole
// record list, so an extra or missing record fails as well as a wrong one. Tests that care only
// about a later action clear records after the opening.
class LudoPopupsTest : public Testing::PopupFixture {
  protected:
    // The haptics status is set through a static call, so a test that ends with vibration switched
    // off would otherwise carry over into the next one. It is switched back on before the base
    // fixture tears down.
    void TearDown() override {
        Common::Utilities::MobileHaptics::SetStatus(true);
        PopupFixture::TearDown();
    }
    // Finds a button by the exact name of its object, inactive children included, and returns the
    // first match. A wrong name gives nullptr, which most callers here dereference at once, so
    // renaming a button in the popup table crashes those tests instead of failing an expectation.
    Engine::Button* Child(Engine::GameObject* root, const std::string& name) {
        for (Engine::Button* b : root->GetComponentsInChildren<Engine::Button>(true)) {
            if (b->gameObject().name() == name) {
                return b;
            }
        }
        return nullptr;
    }
};

TEST_F(LudoPopupsTest, SettingsSwitchesShowAndWriteTheStoredSwitches) {
    // Stored before the config is built and the popup opened, so the chat switch has to come up
    // off. Nothing is stored here for sound and vibration, which are expected to come up on.
    Engine::Settings::SetInt("ludo_chat", 0);
    Common::BaseTable::config = std::make_shared<Common::Configuration::GameConfig>("ludo");
    popups.settings->ShowPopup(true);
    EXPECT_EQ(records, std::vector<std::string>{StatusRecord("TPG_Client_LudoSettings")});
    EXPECT_TRUE(popups.settings->soundToggle->isOn());
    EXPECT_TRUE(popups.settings->vibrationToggle->isOn());
    EXPECT_FALSE(popups.settings->chatToggle->isOn());

    struct Case {
        Engine::Toggle* toggle;
        const char* key;
    };
    for (const Case c : {Case{popups.settings->soundToggle, "ludo_sound"},
                         Case{popups.settings->vibrationToggle, "ludo_vibration"},
                         Case{popups.settings->chatToggle, "ludo_chat"}}) {
        SCOPED_TRACE(c.key);
        // The default of 1 counts a missing key as on, matching what the toggles show. Sound and
        // vibration therefore go from 1 to 0, while chat goes from its stored 0 to 1.
        const int before = Engine::Settings::GetInt(c.key, 1);
        c.toggle->OnPointerClick({});
        // The default of -1 matches neither expected value, so a click that stores nothing fails
        // here.
        EXPECT_EQ(Engine::Settings::GetInt(c.key, -1), before == 1 ? 0 : 1);
    }
    // The config object was created before the clicks, so these checks show that it follows the
    // switches without being rebuilt.
    EXPECT_FALSE(Common::BaseTable::config->IsSoundOn());
    EXPECT_FALSE(Common::BaseTable::config->IsVibrationOn());
    EXPECT_TRUE(Common::BaseTable::config->IsChatOn());
}

TEST_F(LudoPopupsTest, OpeningSettingsTwiceSendsOneEvent) {
    popups.settings->ShowPopup(true);
    // The popup is already open, so this call is not a new opening and must add no second record.
    popups.settings->ShowPopup(true);
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(LudoPopupsTest, VibrationSwitchDrivesTheHaptics) {
    auto haptics = std::make_shared<Engine::CountingHaptics>();
    Engine::Platform::SetHaptics(haptics);
    popups.settings->ShowPopup(true);
    popups.settings->vibrationToggle->SetIsOn(false);
    Common::Utilities::MobileHaptics::GetInstance()->High();
    // Thirty ticks of 0.02 come to 0.6 seconds, which gives a delayed pulse time to reach the
    // counter before zero is trusted.
    Tick(0.02f, 30);
    EXPECT_EQ(haptics->vibrateCount, 0);

    popups.settings->vibrationToggle->SetIsOn(true);  // a light pulse confirms
    Tick(0.02f, 30);
    EXPECT_GT(haptics->vibrateCount, 0);
}

TEST_F(LudoPopupsTest, QuitYesLeavesTheTableAndReportsY) {
    // The overlay has to be in the scene before the quit is confirmed, because leaving is expected
    // to show it.
    Common::OverlayMessage::CreateInScene();
    popups.settings->ShowPopup(true);
    // The leave button in the settings only opens the quit question; the host is not told to leave
    // until yes is pressed.
    Child(&popups.settings->gameObject(), "LeaveButton")->Click();
    ASSERT_TRUE(popups.quit->gameObject().activeSelf());
    // Drops the record of the settings opening so that the comparison below sees the leave record
    // alone.
    records.clear();

    EXPECT_TRUE(popups.quit->yesButton->Click());
    EXPECT_EQ(host.leaves, 1);
    EXPECT_FALSE(popups.quit->gameObject().activeSelf());
    EXPECT_TRUE(Common::OverlayMessage::GetInstance()->IsShown());
    EXPECT_EQ(records, std::vector<std::string>{
                           StatusRecord("TPG_Client_LudoLeaveTable", R"(,"leave_table_status":"Y")")});
}

TEST_F(LudoPopupsTest, QuitNoStaysAndReportsN) {
    popups.quit->ShowPopup(true);
    EXPECT_TRUE(popups.quit->noButton->Click());
    EXPECT_EQ(host.leaves, 0);
    EXPECT_FALSE(popups.quit->gameObject().activeSelf());
    EXPECT_FALSE(PopupBox::IsPopupOpen());
    // The records were not cleared after the opening, so this also shows that opening the quit
    // question sends nothing by itself.
    EXPECT_EQ(records, std::vector<std::string>{
                           StatusRecord("TPG_Client_LudoLeaveTable", R"(,"leave_table_status":"N")")});
}

TEST_F(LudoPopupsTest, ThemeChangeIsStoredAppliedHighlightedAndReported) {
    Engine::GameObject::Create("ThemeManager")->AddComponent<Themes::ThemeManager>();
    Engine::GameObject* board = Engine::GameObject::Create("Board");
    // The board stays inactive while its theme component is added and given its list, so the
    // component first becomes active with its sprites already known.
    board->SetActive(false);
    auto* boardImage = board->AddComponent<Engine::Image>();
    board->AddComponent<Themes::ThemeUIImageComponent>()->entityList = {{"default", "board"},
                                                                        {"royal", "board_royal"}};
    board->SetActive(true);

    popups.themes->ShowPopup(true);
    EXPECT_EQ(records, std::vector<std::string>{StatusRecord("TPG_Client_LudoThemes")});
    records.clear();

    ASSERT_TRUE(Child(&popups.themes->gameObject(), "Theme_royal")->Click());
    EXPECT_EQ(Engine::Settings::GetString("ThemeIdentifier"), "royal");
    // The chosen identifier is looked up in the component's list: "royal" leads to the sprite
    // "board_royal".
    EXPECT_EQ(boardImage->sprite, "board_royal");
    EXPECT_EQ(records,
              std::vector<std::string>{StatusRecord("TPG_Client_LudoChangeThemes", R"(,"theme":"royal")")});
    // Exactly the chosen theme may be lit, so a highlight left on from the earlier theme fails
    // too.
    for (const ThemeHighlight& h : popups.themes->Highlights) {
        EXPECT_EQ(h.highlight->activeSelf(), h.identifier == "royal") << h.identifier;
    }
}

TEST_F(LudoPopupsTest, StoredThemeIsHighlightedWhenThePickerStarts) {
    // Stored with a capital on purpose: it must still light the entry whose identifier is "ocean",
    // so the match ignores case.
    Engine::Settings::SetString("ThemeIdentifier", "Ocean");
    popups.themes->ShowPopup(true);
    // The stored theme is picked up when the popup starts, which needs a tick after the opening.
    Tick();
    for (const ThemeHighlight& h : popups.themes->Highlights) {
        EXPECT_EQ(h.highlight->activeSelf(), h.identifier == "ocean") << h.identifier;
    }
}

TEST_F(LudoPopupsTest, PrizeInformationReportsItsOpening) {
    popups.prizeInfo->ShowPopup(true);
    EXPECT_TRUE(popups.prizeInfo->gameObject().activeSelf());
    EXPECT_EQ(records, std::vector<std::string>{StatusRecord("TPG_Client_Prizeinfo")});
}

TEST_F(LudoPopupsTest, RulesShowTheMatchTypeAndItsFilledLines) {
    ConnectAckData ack;
    // One is the singular case: the line must read "1 point", not "1 points".
    ack.pointsForTile = 1;
    ack.turnTime = 15;
    ack.gameTime = 8;
    ack.totalLives = 3;
    ack.multipliers = "x2 on a six";
    ack.pawnsRequiredToWin = 4;
    ack.diceNumberToRoll = 6;

    // The second argument picks the match type: false shows the speed rules and true the classic
    // ones. The data is set before each opening.
    popups.rules->SetRulesPanelData(ack, false);
    popups.rules->ShowPopup(true);
    EXPECT_EQ(records, std::vector<std::string>{StatusRecord("TPG_Client_LudoInfo")});
    EXPECT_TRUE(popups.rules->speedLudoRulesObj->activeSelf());
    EXPECT_FALSE(popups.rules->classicLudoRulesObj->activeSelf());
    EXPECT_EQ(popups.rules->pointsForTile.label->text, "You get 1 point for every tile moved");
    EXPECT_EQ(popups.rules->turnTimer.label->text, "Each turn lasts 15 seconds");
    EXPECT_EQ(popups.rules->gameTimer.label->text, "The game lasts 8 minutes");
    EXPECT_EQ(popups.rules->totalLives.label->text, "You have 3 lives for missed turns");
    EXPECT_EQ(popups.rules->multiplierText->text, "x2 on a six");

    popups.rules->ShowPopup(false);
    // The same data now fills the classic lines, which take the pawn count of 4, the dice number
    // of 6 and the turn time of 15. The speed panel must go off again, so the two never show
    // together.
    popups.rules->SetRulesPanelData(ack, true);
    popups.rules->ShowPopup(true);
    EXPECT_FALSE(popups.rules->speedLudoRulesObj->activeSelf());
    EXPECT_TRUE(popups.rules->classicLudoRulesObj->activeSelf());
    EXPECT_EQ(popups.rules->gameplayText.label->text, "Take 4 pawns home to win");
    EXPECT_EQ(popups.rules->diceNumberToRolltext.label->text, "Roll a 6 to bring a pawn out");
    EXPECT_EQ(popups.rules->classicTurnTimerText.label->text, "Each turn lasts 15 seconds");
}

TEST_F(LudoPopupsTest, ChoosingAnEmojiSendsItsNameAndClosesThePicker) {
    popups.emoji->ShowPopup(true);
    EXPECT_TRUE(host.isPopupOpen());
    Tick();  // started: every button is wired
    Engine::Button* laugh = Child(popups.emoji->emojiHolder, "laugh");
    ASSERT_NE(laugh, nullptr);
    EXPECT_TRUE(laugh->Click());
    EXPECT_EQ(host.emojis, std::vector<std::string>{"laugh"});
    EXPECT_FALSE(host.isPopupOpen());
    EXPECT_FALSE(popups.emoji->bg->activeSelf());
    // The host and the background report the closing at once, but the popup's own object is only
    // expected to be inactive after these two ticks of 0.3.
    Tick(0.3f, 2);
    EXPECT_FALSE(popups.emoji->gameObject().activeSelf());
}

TEST_F(LudoPopupsTest, EveryEmojiButtonSendsExactlyItsOwnName) {
    popups.emoji->ShowPopup(true);
    for (const std::string& id : LudoPopupTable::EmojiIds()) {
        // Each choice closes the picker, so it is opened again for the next name. No tick runs in
        // between, which also covers reopening before a closing had time to finish.
        popups.emoji->ShowPopup(true);
        ASSERT_TRUE(Child(popups.emoji->emojiHolder, id)->Click()) << id;
    }
    EXPECT_EQ(host.emojis, LudoPopupTable::EmojiIds());
}

// An incoming emoji passes only if its name is in the known list and its sender is seated. The
// sender's case is ignored, so "ravi" matches the seated "Ravi"; an empty name on either side is
// refused.
TEST_F(LudoPopupsTest, IncomingEmojisFromPeersAreChecked) {
    const std::vector<std::string> seated{"Asha", "Ravi"};
    struct Case {
        const char* sender;
        const char* emoji;
        bool accepted;
    };
    for (const Case c :
         {Case{"Ravi", "laugh", true}, Case{"ravi", "laugh", true}, Case{"Ravi", "../../etc", false},
          Case{"Ravi", "", false}, Case{"Mallory", "laugh", false}, Case{"", "laugh", false}}) {
        EXPECT_EQ(EmojiPopupBox::AcceptIncoming(LudoPopupTable::EmojiIds(), seated, c.sender, c.emoji),
                  c.accepted)
            << c.sender << " / " << c.emoji;
    }
}

TEST_F(LudoPopupsTest, ReportScreenKeepsOpenWhileTheKeyboardIsUpAndResetsTheForm) {
    bool keyboard = false;
    int resets = 0;
    // Both callbacks capture locals by reference, so changing keyboard below changes what the
    // popup sees on its next call.
    popups.report->isKeyboardVisible = [&] { return keyboard; };
    popups.report->resetForm = [&] { ++resets; };
    popups.rules->ShowPopup(true);
    popups.report->ShowPopup(true);
    // Opening the report screen closes the rules popup that was showing, and resets the form once.
    EXPECT_FALSE(popups.rules->gameObject().activeSelf());
    EXPECT_EQ(resets, 1);

    keyboard = true;
    // With the keyboard up the request to close is ignored entirely: the popup stays and the form
    // is not reset, so the count stays at 1 until the next close succeeds.
    popups.report->ShowPopup(false);
    EXPECT_TRUE(popups.report->gameObject().activeSelf());
    EXPECT_EQ(resets, 1);

    keyboard = false;
    popups.report->ShowPopup(false);
    EXPECT_FALSE(popups.report->gameObject().activeSelf());
    EXPECT_EQ(resets, 2);

    popups.report->ShowPopup(true);
    popups.prizeInfo->ShowPopup(true);
    // Prize information was opened after the report, and this one call must leave neither of them
    // open or visible.
    popups.report->ClosePopUpForResult();
    EXPECT_FALSE(PopupBox::IsPopupOpen());
    EXPECT_FALSE(PopupBox::IsAnyPopupVisible());
}

TEST_F(LudoPopupsTest, WithoutATableNoRecordIsSentAndNothingBreaks) {
    // With no table on the host the popups still open and answer clicks; only their status records
    // are left out.
    host.table = nullptr;
    popups.settings->ShowPopup(true);
    popups.quit->ShowPopup(true);
    popups.quit->noButton->Click();
    EXPECT_TRUE(records.empty());
}

}  // namespace
}  // namespace Korvell::Games::Ludo
