// The shared popups with another game's values than Ludo's: what the player sees and
// what the host receives follow the game's options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/GameConfig.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/launch/BaseTable.h"
#include "common/popups/EmojiPopupBox.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PopupHostDouble.h"
#include "common/popups/PopupWidgets.h"
#include "common/popups/PriceInfoPopupBox.h"
#include "common/popups/QuitPopupBox.h"
#include "common/popups/SettingsPopupBox.h"
#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Korvell::Common::UI {
namespace {

constexpr const char* kQuit = "Are you sure you want to quit?";
constexpr const char* kQuitReal = "Are you sure you want to quit?\nYour entry fee will be deducted.";

// A table game whose popups report only the quit answer, whose quit question closes the
// other popups and depends on the stake, whose panels are not animated and whose
// emoji grid gives way to the disabled message.
class SharedPopupsTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        table.gameDefinition.gameName = "table";
        // The host holds a pointer, not a copy, so a test that changes table.isRealTable changes
        // what the popups see.
        host.table = &table;
        PopupBox::SetHost(&host);
        // Joins its three parts with slashes, so a confirmed quit reads "table/QUIT/Y" and the
        // tests can compare whole records.
        PopupBox::SetStatusRecord([](const BaseTable& t, std::string_view event, std::string_view answer) {
            return t.gameDefinition.gameName + "/" + std::string(event) + "/" + std::string(answer);
        });
        BaseTable::config = std::make_shared<Configuration::GameConfig>("table");
        // Keeps the text of each record and ignores the flag that comes with it. The lambda
        // captures this fixture, so TearDown has to reset the communicator.
        NativePlatformCommunicator::SetRecordObserver(
            [this](const std::string& data, bool) { records.push_back(data); });
        Engine::GameObject* root = PopupWidgets::Node(nullptr, "Popups", {0.5f, 0.5f}, {0, 0});
        quit = QuitPopupBox::CreateUnder(
            root,
            {.message = kQuit, .realTableMessage = kQuitReal, .closesOthers = true, .leaveEvent = "QUIT"});
        // The settings popup is given the quit popup that its leave button opens, so quit has to
        // be created first. The empty options leave it without an event name and without clips.
        settings = SettingsPopupBox::CreateUnder(root, quit, {});
        prizeInfo = PriceInfoPopupBox::CreateUnder(root, {});
        emoji = EmojiPopupBox::CreateUnder(root, {.objectName = "ChatPopup",
                                                  .emojiIds = {"wave", "gg"},
                                                  .showClip = "ShowChat",
                                                  .hideClip = "HideChat",
                                                  .disabledMessage = "Chat is off",
                                                  .hideEmojisWhileChatOff = true});
        // The template is static, so each test sets it to a popup that belongs to the current
        // scene.
        GenericPopup::Template =
            GenericPopup::CreateUnder(root, {.objectName = "GenericPopup", .closeButton = true});
    }
    void TearDown() override {
        // The static hooks point into this fixture, so they are cleared first and the engine is
        // taken down last, the reverse of SetUp.
        NativePlatformCommunicator::Reset();
        PopupBox::SetStatusRecord(nullptr);
        PopupBox::SetHost(nullptr);
        BaseTable::config.reset();
        EngineFixture::TearDown();
    }

    BaseTable table;
    Testing::PopupHostDouble host;
    std::vector<std::string> records;
    QuitPopupBox* quit = nullptr;
    SettingsPopupBox* settings = nullptr;
    PriceInfoPopupBox* prizeInfo = nullptr;
    EmojiPopupBox* emoji = nullptr;
};

TEST_F(SharedPopupsTest, QuitQuestionFollowsTheStakeOfTheRunningTable) {
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "real" : "free");
        // Changed while the popup is hidden: the question has to be chosen at each showing, not
        // once at creation.
        table.isRealTable = real;
        quit->ShowPopup(true);
        EXPECT_EQ(quit->messageLbl->text, real ? kQuitReal : kQuit);
        quit->ShowPopup(false);
    }
}

TEST_F(SharedPopupsTest, QuitThatClosesOthersLeavesOnlyItselfOnTheStack) {
    settings->ShowPopup(true);
    settings->leaveButton->Click();
    // Without closesOthers the settings popup would still be on the stack beneath the question.
    ASSERT_EQ(PopupBox::Stack(), std::vector<PopupBox*>{quit});
    // The last report to the host must say open, although the settings popup has closed on the
    // way.
    EXPECT_TRUE(host.isPopupOpen());
}

TEST_F(SharedPopupsTest, AnswersReachTheHostThroughTheGamesRecord) {
    quit->ShowPopup(true);
    quit->yesButton->Click();
    // The first answer closed the question, so it is opened again for the second one.
    quit->ShowPopup(true);
    quit->noButton->Click();
    // Both answers are reported, but the Yes is the one that leaves the table, hence one leave for
    // two records.
    EXPECT_EQ(host.leaves, 1);
    EXPECT_EQ(records, (std::vector<std::string>{"table/QUIT/Y", "table/QUIT/N"}));
}

TEST_F(SharedPopupsTest, PopupsWithoutAnEventNameReportNothing) {
    // Both popups were created with empty options, so neither opening nor closing them may produce
    // a record, even though a record function is set.
    settings->ShowPopup(true);
    settings->ShowPopup(false);
    prizeInfo->ShowPopup(true);
    EXPECT_TRUE(records.empty());
}

TEST_F(SharedPopupsTest, PanelWithoutClipsHidesAtOnce) {
    settings->ShowPopup(true);
    settings->ShowPopup(false);
    // A single frame is enough, because there is no hide clip whose end would have to be awaited.
    Tick();
    EXPECT_FALSE(settings->gameObject().activeSelf());
    EXPECT_FALSE(PopupBox::IsAnyPopupVisible());
}

TEST_F(SharedPopupsTest, EmojiGridGivesWayToTheMessageWhileChatIsOff) {
    for (const bool chatOn : {false, true}) {
        SCOPED_TRACE(chatOn ? "chat on" : "chat off");
        // The switch is changed before each showing, and going from off to on also proves that the
        // message gives the grid its place back.
        BaseTable::config->SetChatOn(chatOn);
        emoji->ShowPopup(true);
        EXPECT_EQ(emoji->gameObject().name(), "ChatPopup");
        EXPECT_EQ(emoji->emojiHolder->activeSelf(), chatOn);
        EXPECT_EQ(emoji->DisableMsg->activeSelf(), !chatOn);
        emoji->ShowPopup(false);
    }
}

TEST_F(SharedPopupsTest, IncomingEmojisAreJudgedByTheGamesList) {
    // The name is matched without regard to case, "asha" against "Asha", and "gg" is in the game's
    // list. The second call fails on the emoji, since "laugh" is not among "wave" and "gg".
    EXPECT_TRUE(EmojiPopupBox::AcceptIncoming(emoji->EmojiIds(), {"Asha"}, "asha", "gg"));
    EXPECT_FALSE(EmojiPopupBox::AcceptIncoming(emoji->EmojiIds(), {"Asha"}, "Asha", "laugh"));
}

TEST_F(SharedPopupsTest, CloseButtonIsShownAndClosesOnlyWhenDismissable) {
    struct Case {
        bool dismissable;
        bool closes;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.dismissable ? "dismissable" : "not dismissable");
        // Counts Yes answers; it has to stay at 0, because closing the popup must not count as
        // agreeing.
        int yes = 0;
        GenericPopup* popup =
            GenericPopup::Build("T", "M", c.dismissable)->SetYesButton("Go", [&] { ++yes; });
        popup->ShowPopup(true);
        ASSERT_NE(popup->closeButton, nullptr);
        EXPECT_EQ(popup->closeButton->gameObject().activeSelf(), c.dismissable);
        // Click returns whether the press was taken. On the popup that cannot be dismissed the
        // button is inactive, so the result is false and the popup stays open.
        EXPECT_EQ(popup->closeButton->Click(), c.closes);
        EXPECT_EQ(PopupBox::IsPopupOpen(), !c.closes);
        EXPECT_EQ(yes, 0);
        // The popup that ignored the close button is still open and would spill into the next
        // round, so it is answered with No.
        if (!c.closes) {
            popup->PressNo();
        }
        Tick();
    }
}

}  // namespace
}  // namespace Korvell::Common::UI
