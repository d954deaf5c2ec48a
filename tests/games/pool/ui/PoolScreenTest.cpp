// The Pool table screen through its scene builder: what the player reads after each step
// of a match (info line, bubble, panels, rows), its popups and its sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PoolScreenFixture.h"
#include "common/popups/EmojiPopupBox.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PopupBox.h"
#include "common/popups/PriceInfoPopupBox.h"
#include "common/popups/SettingsPopupBox.h"
#include "engine/core/Camera.h"
#include "engine/platform/CountingHaptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/pool/physics/PoolEffects.h"
#include "games/pool/ui/popups/TutorialPopupBox.h"
#include "games/pool/ui/screen/CameraManager.h"
#include "games/pool/ui/screen/NetworkIndicator.h"
#include "games/pool/ui/screen/UIBallImages.h"
#include "games/pool/ui/sound/SoundManager.h"

namespace Korvell::Games::Pool::Testing {
namespace {

using Common::UI::PopupBox;

// Drives the table screen through its public calls and reads back what a player would see or hear:
// label texts, sprites, active objects, the popup stack and the recorded clips. Open builds the
// screen and has to come before `ui` or `manager` is used. State then goes in through `ui`, the
// turn helper or the table's effect hooks, and Wait runs the clock so that timed texts can expire.
// Loops that need a new screen for each case destroy the old one first. `audio` and `errors`
// collect across calls, so cases clear them before counting.
class PoolScreenTest : public PoolScreenFixture {};

// Texts are compared whole, so the two blanks at the end of the waiting text are part of what is
// checked.
TEST_F(PoolScreenTest, TheWaitingTextKeepsItsBlanksAndCountsDown) {
    Open();
    ui->SetWaitingForOpponent(30.0f);
    EXPECT_EQ(Info(), "Your opponent should join in 30 seconds  ");
    ui->SetWaitingForOpponent(29.7f);  // seconds are truncated
    EXPECT_EQ(Info(), "Your opponent should join in 29 seconds  ");
    Wait(5.0f);
    EXPECT_EQ(Info(), "Your opponent should join in 29 seconds  ") << "the waiting text is not removed";
    // Zero is the switch from counting to the failure text; no separate call reports that the
    // opponent stayed away.
    ui->SetWaitingForOpponent(0.0f);
    EXPECT_EQ(Info(), "Opponent Failed To Join");
}

// The first argument is the number shown, and the wording stays "Seconds" even for 1. At 0 the
// line empties within half a second instead of showing a zero.
TEST_F(PoolScreenTest, TheStartCountdownShowsThenGoes) {
    Open();
    ui->SetStartTime(3, 3, true);
    EXPECT_EQ(Info(), "The Game is starting in 3 Seconds.");
    ui->SetStartTime(1, 3, true);
    EXPECT_EQ(Info(), "The Game is starting in 1 Seconds.");
    ui->SetStartTime(0, 3, true);
    Wait(0.5f);
    EXPECT_EQ(Info(), "");
}

TEST_F(PoolScreenTest, TurnTextsForBreakLaterTurnsAndTheOpponent) {
    Open();
    struct Case {
        const char* active;
        int turnId;
        const char* text;
    };
    // Only the local player's turn 1 reads as the break. The opponent's turn 1 and turn 5 give the
    // same text, so the turn id matters on one side only.
    for (const Case& c : {Case{kLocal, 1, "You are breaking, good luck!"}, Case{kLocal, 4, "Your Turn."},
                          Case{kOpponent, 1, "Opponent's Turn."}, Case{kOpponent, 5, "Opponent's Turn."}}) {
        Turn(c.active, c.turnId);
        EXPECT_EQ(Info(), c.text) << c.active << " turn " << c.turnId;
        // Half a second more than the text's 3 s life, which also leaves the line empty for the
        // next case.
        Wait(3.5f);
        EXPECT_EQ(Info(), "") << "removed after 3 s: " << c.text;
    }
    // Two of the four turns are the local player's; the opponent's two add no clip.
    EXPECT_EQ(audio->Count("sfx_pool_player_turn"), 2);
}

TEST_F(PoolScreenTest, OnTheEightThePocketPromptStaysUntilAPocketIsCalled) {
    Open();
    Score own = ScoreOf(kLocal);
    own.assignedBall = "solid";
    // All seven solids are down and the eight may be played, which is the state that replaces
    // "Your Turn." with the pocket prompt.
    own.canPocket8Ball = true;
    for (int id = 1; id <= 7; ++id) {
        own.pocketedBalls.push_back(Pocketed(id));
    }
    // The scores are put into the table instead of going through UpdateScore, so they have to be
    // there before Turn: the prompt is chosen from them when the turn starts.
    table.scores = {own, ScoreOf(kOpponent)};
    Turn(kLocal, 9);
    EXPECT_EQ(Info(), "Please select a pocket to pot the 8 ball");
    // Longer than the 3 s after which an ordinary turn text goes, so a prompt that had been given
    // a timer would fail here.
    Wait(5.0f);
    EXPECT_EQ(Info(), "Please select a pocket to pot the 8 ball");
    ui->ShowInfoText("Opponent Disconnected!");  // an automatic text waits for the call
    Wait(4.0f);
    EXPECT_EQ(Info(), "Opponent Disconnected!");
    // Calling the pocket is what ends the hold; it clears whatever text is up by then, here the
    // disconnection notice and not the prompt.
    ui->PocketCalled();
    Wait(0.5f);
    EXPECT_EQ(Info(), "");
}

TEST_F(PoolScreenTest, SkipWarningsCountTheTurnsLeft) {
    Open();
    struct Case {
        const char* player;
        int remaining;
        const char* bubble;
        const char* info;
    };
    // The limit is three skips, so the opponent's texts count 3 - remaining: 2 left reads "skipped
    // 1 turn", 1 left reads "skipped 2 turns". The local player is told the turns still left
    // instead. At 0 the local text stays in the bubble, while the opponent's moves to the info
    // line and the bubble stays empty.
    const Case cases[] = {
        {kLocal, 2, "WARNING!\nYou will lose the game if you miss 2 more turns.", ""},
        {kLocal, 1, "WARNING!\nYou will lose the game if you miss 1 more turn.", ""},
        {kLocal, 0, "You lost as you skipped 3 turns", ""},
        {kOpponent, 2, "Opponent skipped 1 turn.", ""},
        {kOpponent, 1, "Opponent skipped 2 turns.", ""},
        {kOpponent, 0, "", "You won as opponent skipped 3 turns"},
    };
    for (const Case& c : cases) {
        Wait(4.0f);  // the last bubble and text are gone
        // The foul clip is expected once per case, so clips from earlier cases must not be
        // counted.
        audio->played.clear();
        Score skipped = ScoreOf(c.player);
        skipped.turnSkipped = true;
        skipped.remainingSkips = c.remaining;
        // Only the skipping player's score is passed, so the update has to find the right panel by
        // name from a list of one.
        ui->UpdateScore(table, {skipped});
        EXPECT_EQ(Bubble(), c.bubble) << c.player << " " << c.remaining;
        EXPECT_EQ(Info(), c.info) << c.player << " " << c.remaining;
        EXPECT_EQ(audio->Count("sfx_pool_foul"), 1);
        // The panel's indicators: i lit exactly when i < remaining.
        auto* panel = std::string(c.player) == kLocal ? ui->localPlayerUIDetails : ui->opponentPlayerUIDetails;
        // With 2 remaining, indicators 0 and 1 are lit and 2 is not; with 0 remaining, none is
        // lit.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panel->skipsIndicators[i]->sprite,
                      i < c.remaining ? GameplayUserDetails::kSkipLit : GameplayUserDetails::kSkipUnlit);
        }
    }
}

TEST_F(PoolScreenTest, AServerMessageShowsInTheBubbleWithItsIcon) {
    Open();
    Score own = ScoreOf(kLocal);
    own.message = "Foul: cue ball pocketed";
    own.messageIcon = 1;
    ui->UpdateScore(table, {own});
    EXPECT_EQ(Bubble(), "Foul: cue ball pocketed");
    EXPECT_TRUE(ui->iconMessageBubble->iconImage->gameObject().activeSelf());
    // The message's icon number is an index into the bubble's own list, so 1 picks the second
    // picture.
    EXPECT_EQ(ui->iconMessageBubble->iconImage->sprite, ui->iconMessageBubble->icons[1]);
    Wait(3.5f);
    EXPECT_EQ(Bubble(), "");
    // Shown after a message that had an icon, so the picture left over from it must be switched
    // off again.
    ui->ShowMessageBubble("Syncing Error. Updating Game Screen");  // no icon
    EXPECT_EQ(Bubble(), "Syncing Error. Updating Game Screen");
    EXPECT_FALSE(ui->iconMessageBubble->iconImage->gameObject().activeSelf());
}

TEST_F(PoolScreenTest, EightBallRowsShowTheGroupLeftAndThenTheEight) {
    struct Case {
        const char* group;
        std::vector<int> pocketed;
        bool ball8Pocketed;
        std::vector<std::string> row;
    };
    // A row is the player's group less the balls pocketed. For solids with 2, 5 and 10 down, 1 to
    // 7 loses 2 and 5, and 10 changes nothing because it is a stripe. When the group is empty the
    // eight takes its place, and once the eight is down too the row is empty. Without a group
    // there is no row at all.
    const std::vector<Case> cases = {
        {"", {}, false, {}},
        {"solid", {}, false, Balls({1, 2, 3, 4, 5, 6, 7})},
        {"solid", {2, 5, 10}, false, Balls({1, 3, 4, 6, 7})},
        // A ball of the other group the player sank leaves the row as it is.
        {"stripe", {9, 15, 3}, false, Balls({10, 11, 12, 13, 14})},
        {"solid", {1, 2, 3, 4, 5, 6, 7}, false, Balls({8})},
        {"stripe", {9, 10, 11, 12, 13, 14, 15}, true, {}},
    };
    for (const Case& c : cases) {
        Open();
        Score own = ScoreOf(kLocal);
        own.assignedBall = c.group;
        own.ball8Pocketed = c.ball8Pocketed;
        for (int id : c.pocketed) {
            own.pocketedBalls.push_back(Pocketed(id));
        }
        // The same score under the other name, so both panels must come to the same row.
        Score other = own;
        other.playerName = kOpponent;
        ui->UpdateScore(table, {own, other});
        EXPECT_EQ(Shown(ui->localPlayerUIDetails->pocketedBallsUI), c.row) << c.group << " " << c.pocketed.size();
        EXPECT_EQ(Shown(ui->opponentPlayerUIDetails->pocketedBallsUI), c.row) << "opponent " << c.group;
        // Each case opens a screen of its own. The old root and the manager's object are
        // destroyed, and a frame is run, before the next Open.
        Engine::GameObject::Destroy(ui->gameObject().parent());
        Engine::GameObject::Destroy(&manager->gameObject());
        Tick();
    }
}

TEST_F(PoolScreenTest, TheGroupIsAnnouncedOncePerGameInformation) {
    Open();
    Score own = ScoreOf(kLocal);
    own.assignedBall = "stripe";
    // The score carries the singular "stripe", while the announcement is named by the plural.
    ui->UpdateScore(table, {own});
    EXPECT_EQ(ui->ShownAnnouncement(), "stripes");
    // The announcement leaves by itself within 2.5 s, so the empty result after the second update
    // means it was not started again.
    Wait(2.5f);
    EXPECT_EQ(ui->ShownAnnouncement(), "");
    ui->UpdateScore(table, {own});
    EXPECT_EQ(ui->ShownAnnouncement(), "") << "once per cycle";
    // Showing the game information starts a new cycle, which allows one more announcement. Without
    // this call the changed group below would not be enough to prove the reset.
    ui->GameInfoUI(true);  // a reconnection shows the game information again
    own.assignedBall = "solid";
    ui->UpdateScore(table, {own});
    EXPECT_EQ(ui->ShownAnnouncement(), "solids");
}

TEST_F(PoolScreenTest, NineBallShowsItsRowAndPanelsAndHighlightsTheBallToHit) {
    // The second argument makes this a table that is not real, which is why the free-play trophy
    // is expected below.
    Open("9ballpool_regular", false);
    EXPECT_FALSE(ui->eightBallUi->activeSelf());
    EXPECT_TRUE(ui->nineBallUi->activeInHierarchy());
    // The general panel pointers are redirected to the nine-ball panels, so code that uses
    // `localPlayerUIDetails` works for both variants.
    EXPECT_EQ(ui->localPlayerUIDetails, ui->nineballlocalPlayerUIDetails);
    EXPECT_TRUE(ui->nineBallFreebetTrophy->activeSelf()) << "free-play table";
    EXPECT_EQ(Shown(ui->NineBallpocketedBallsUI), Balls({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    Score own = ScoreOf(kLocal);
    own.pocketedBalls = {Pocketed(1), Pocketed(4)};
    own.remainingSkips = 2;
    Score other = ScoreOf(kOpponent);
    other.pocketedBalls = {Pocketed(2)};
    ui->UpdateScore(table, {own, other});
    // Nine-ball has one shared row: 1 and 4 go because of the local player and 2 because of the
    // opponent, which leaves 3 and 5 to 9.
    EXPECT_EQ(Shown(ui->NineBallpocketedBallsUI), Balls({3, 5, 6, 7, 8, 9}));
    // Two skips remain, so the third indicator, index 2, is the one that goes out.
    EXPECT_EQ(ui->localPlayerUIDetails->skipsIndicators[2]->sprite, GameplayUserDetails::kSkipUnlit);
    // The last argument is the number of the ball to hit. Highlights are indexed from zero, so
    // ball 3 rings entry 2.
    Turn(kOpponent, 3, 3);
    EXPECT_TRUE(ui->UIBallHighlight[2]->activeInHierarchy());
    Turn(kOpponent, 4, 12);  // outside the row: nothing to ring, nothing breaks
    EXPECT_FALSE(ui->UIBallHighlight[8]->activeSelf());
}

TEST_F(PoolScreenTest, ResultTexts) {
    struct Case {
        const char* winner;
        const char* cause;
        const char* text;
        const char* clip;
    };
    // Winner and cause together choose the text, and the winner alone chooses the clip. The
    // leading blank belongs to each text, as the whole string is compared.
    const Case cases[] = {
        {kLocal, "BALL8_POCKETED", " You won", "sfx_pool_winner_sound"},
        {kOpponent, "BALL8_POCKETED", " Opponent won", "sfx_pool_loser_sound"},
        {kLocal, "OPPONENT_LEFT", " You won as opponent has left the game", "sfx_pool_winner_sound"},
        {kLocal, "OPPONENT_MISSED_3_TURNS", " You won as Opponent skipped 3 turns", "sfx_pool_winner_sound"},
        {kOpponent, "OPPONENT_MISSED_3_TURNS", " Opponent won as You skipped 3 turns", "sfx_pool_loser_sound"},
    };
    for (const Case& c : cases) {
        Open();
        // The seats are filled first, so that the result can tell the local winner from the
        // opponent by name.
        ui->StartGame(table.seats, table.gamePlayer);
        ResultBroadcastData result;
        result.winnerName = c.winner;
        result.cause = c.cause;
        ui->SetResult(table, result);
        EXPECT_EQ(Info(), c.text);
        EXPECT_EQ(audio->Count(c.clip), 1) << c.text;
        // After the result, settings and chat are hidden, while the info button is checked only
        // for no longer taking presses.
        EXPECT_FALSE(ui->SettingsButton->gameObject().activeSelf());
        EXPECT_FALSE(ui->chatContainer->activeSelf());
        EXPECT_FALSE(ui->infoButton->interactable);
        Engine::GameObject::Destroy(ui->gameObject().parent());
        Engine::GameObject::Destroy(&manager->gameObject());
        Tick();
    }
}

TEST_F(PoolScreenTest, PanelsPrizeAndRoomCode) {
    Open();
    EXPECT_EQ(ui->GameRoomCodeLbl->text, "P-7");
    // The escape is the rupee sign, U+20B9, and the amount follows it with no blank and no
    // decimals.
    EXPECT_EQ(ui->PrizePoolLbl->text, "\u20B9100");
    EXPECT_EQ(ui->PrizeWinnerLbl->text, "\u20B9100");
    // With the last argument false, the opponent is shown as "Player" although the seat already
    // has a name; the local name is not held back.
    ui->SetSeatsData(table.seats, table.gamePlayer, false);
    EXPECT_EQ(ui->localPlayerUIDetails->playerNameLbl->text, kLocal);
    EXPECT_EQ(ui->opponentPlayerUIDetails->playerNameLbl->text, "Player") << "hidden until the start";
    ui->StartGame({{"ASHA", ""}, {kOpponent, ""}}, table.gamePlayer);  // names match ignoring case
    EXPECT_EQ(ui->localPlayerUIDetails->playerNameLbl->text, "ASHA");
    EXPECT_EQ(ui->opponentPlayerUIDetails->playerNameLbl->text, kOpponent);
    EXPECT_TRUE(ui->prizeContainer->activeSelf()) << "real table";
    // An empty name does not overwrite the label, so the local panel keeps "ASHA" from the start
    // of the game.
    ui->SetSeatsData({{"", ""}, {kOpponent, ""}}, table.gamePlayer, true);  // a seat without a name
    EXPECT_EQ(ui->localPlayerUIDetails->playerNameLbl->text, "ASHA");
}

TEST_F(PoolScreenTest, TheTurnTimerFillsAndItsLastSecondsSoundOncePerSecond) {
    Open();
    Turn(kLocal, 2);
    audio->played.clear();
    // Twelve updates, six sounds. 9 to 6 are too early, and 5.5 and 4.6 lie between whole seconds,
    // so 5.5, 5.0, 4.6 and 4.0 give two sounds together and not four. 3, 2, 1 and 0 add one each.
    for (float left : {9.0f, 8.0f, 7.0f, 6.0f, 5.5f, 5.0f, 4.6f, 4.0f, 3.0f, 2.0f, 1.0f, 0.0f}) {
        ui->SetPlayerTimer(table, left, 10);
    }
    EXPECT_EQ(audio->Count("sfx_pool_last_5second_timer"), 6) << "at 5, 4, 3, 2, 1 and 0";
    // The label shows whole seconds, while the bar keeps the fraction: 7.4 of 10 fills 0.74.
    ui->SetPlayerTimer(table, 7.4f, 10);
    EXPECT_EQ(ui->localPlayerUIDetails->turnTimerLbl->text, "7");
    EXPECT_NEAR(ui->localPlayerUIDetails->turnTimer->fillAmount(), 0.74f, 1e-5f);
    EXPECT_TRUE(ui->localPlayerUIDetails->turnTimerMask->activeSelf());
    EXPECT_FALSE(ui->opponentPlayerUIDetails->turnTimerMask->activeSelf());
    // A change of turn has to clear the panel that was running, or its mask and last number would
    // stay up beside the other player's clock.
    Turn(kOpponent, 3);
    EXPECT_FALSE(ui->localPlayerUIDetails->turnTimerMask->activeSelf());
    EXPECT_EQ(ui->localPlayerUIDetails->turnTimerLbl->text, "0");
    audio->played.clear();
    // Two seconds is well inside the range that sounds on a local turn, so the silence comes from
    // whose turn it is and not from the time.
    ui->SetPlayerTimer(table, 2.0f, 10);
    EXPECT_EQ(ui->opponentPlayerUIDetails->turnTimerLbl->text, "2");
    EXPECT_EQ(audio->Count("sfx_pool_last_5second_timer"), 0) << "only on the local player's turn";
}

TEST_F(PoolScreenTest, NetworkBarsClampToTheirRange) {
    Open();
    // Five pictures, 0 to 4: 7 is held to 4 and -3 to 0, while 2 and 4 pass unchanged.
    for (auto [strength, shown] : {std::pair{7, 4}, std::pair{-3, 0}, std::pair{2, 2}, std::pair{4, 4}}) {
        ui->UpdateStrength(strength);
        // Starts at -1, meaning none found. A second active picture fails the check in the loop,
        // and no picture at all fails the comparison after it.
        int visible = -1;
        for (std::size_t i = 0; i < ui->networkIndicator->networkStrengthImages.size(); ++i) {
            if (ui->networkIndicator->networkStrengthImages[i]->activeSelf()) {
                EXPECT_EQ(visible, -1) << "one picture at a time";
                visible = static_cast<int>(i);
            }
        }
        EXPECT_EQ(visible, shown) << strength;
    }
}

TEST_F(PoolScreenTest, EmojisFromSeatedPlayersOnly) {
    Open();
    ui->ShowEmoji("BOT1", "love");
    EXPECT_EQ(ui->opponentPlayerUIDetails->ShownEmoji(), "love");
    ui->ShowEmoji(kLocal, "clap");
    EXPECT_EQ(ui->localPlayerUIDetails->ShownEmoji(), "clap");
    ui->ShowEmoji(kOpponent, "laugh");  // replaces the one shown
    EXPECT_EQ(ui->opponentPlayerUIDetails->ShownEmoji(), "laugh");
    // Long enough for both panels' emojis to go, including the one that replaced an earlier one.
    Wait(3.2f);
    EXPECT_EQ(ui->opponentPlayerUIDetails->ShownEmoji(), "");
    EXPECT_EQ(ui->localPlayerUIDetails->ShownEmoji(), "");
    // Unknown ids and senders are ignored.
    ui->ShowEmoji(kOpponent, "Label");
    ui->ShowEmoji(kOpponent, "no-such-emoji");
    ui->ShowEmoji("mallory", "love");
    EXPECT_EQ(ui->opponentPlayerUIDetails->ShownEmoji(), "");
    EXPECT_EQ(ui->localPlayerUIDetails->ShownEmoji(), "");
}

TEST_F(PoolScreenTest, PopupsKeepOneStack) {
    Open();
    ui->GameInfoUI(true);
    ui->SettingsButton->onClick.Invoke();
    // The whole stack is compared, so a popup left underneath would fail as well as a missing one.
    EXPECT_EQ(PopupBox::Stack(), (std::vector<PopupBox*>{ui->settingsPopupBox}));
    ui->infoButton->onClick.Invoke();  // the prize information closes the settings
    EXPECT_EQ(PopupBox::Stack(), (std::vector<PopupBox*>{ui->priceInfoPopupBox}));
    EXPECT_FALSE(ui->settingsPopupBox->gameObject().activeSelf());
    ui->tutorialPopupBox->ShowPopup(true);
    ui->priceInfoPopupBox->ShowPopup(false);  // hiding takes that popup off, wherever it is
    EXPECT_EQ(PopupBox::Stack(), (std::vector<PopupBox*>{ui->tutorialPopupBox}));
    // Going back closes the rules, the last entry, and leaves the stack empty.
    ui->tutorialPopupBox->OnBack();
    EXPECT_TRUE(PopupBox::Stack().empty());
    EXPECT_NE(ui->priceInfoPopupBox, nullptr) << "kept";
    // A notice is a copy destroyed when it closes.
    bool pressed = false;
    ui->ShowNotice("Game Unavailable", "Sorry! This game is temporarily unavailable.", "Okay",
                   [&] { pressed = true; });
    ASSERT_EQ(PopupBox::Stack().size(), 1u);
    auto* notice = dynamic_cast<Common::UI::GenericPopup*>(PopupBox::Stack().front());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title->text, "Game Unavailable");
    EXPECT_FALSE(notice->bgDismisser->gameObject().activeSelf()) << "not dismissable";
    // Pressing the button runs the callback and closes the notice. The frame after it lets the
    // copy's destruction take effect before it is looked up by name.
    notice->PressYes();
    Tick();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(PopupBox::Stack().empty());
    EXPECT_EQ(Engine::GameObject::Find("PoolGenericPopup"), nullptr);
}

TEST_F(PoolScreenTest, TheFraudNoticeCannotBeDismissed) {
    Open();
    ui->ShowFraudPopup("F1", "from the server");
    ASSERT_EQ(PopupBox::Stack().size(), 1u);
    auto* notice = dynamic_cast<Common::UI::GenericPopup*>(PopupBox::Stack().front());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title->text, "Suspicious Activity");
    // The text passed in with the call is not what appears; the player reads the screen's own
    // `fraudMessage`.
    EXPECT_EQ(notice->message->text, ui->fraudMessage);
    EXPECT_EQ(notice->yesButtonTitle->text, "Okay");
    // Background, close button and second button are all off, which leaves "Okay" as the one
    // control on the notice.
    EXPECT_FALSE(notice->bgDismisser->gameObject().activeSelf());
    EXPECT_FALSE(notice->closeButton->gameObject().activeSelf());
    EXPECT_FALSE(notice->noButton->gameObject().activeSelf());
}

TEST_F(PoolScreenTest, AStrikeClosesThePrizeSettingsAndChat) {
    Open();
    ui->GameInfoUI(true);
    ui->chatButton->onClick.Invoke();
    // The chat picker is followed through its own `isOpen` flag, while the settings and the prize
    // information are followed through the popup stack.
    EXPECT_TRUE(ui->chatPopupBox->isOpen);
    ui->ClosePopups();
    EXPECT_FALSE(ui->chatPopupBox->isOpen);
    ui->SettingsButton->onClick.Invoke();
    // ClosePopups is called once for each popup opened, so each is shown to close on its own and
    // not as a side effect of another closing.
    ui->ClosePopups();
    EXPECT_TRUE(PopupBox::Stack().empty());
    ui->infoButton->onClick.Invoke();
    ui->ClosePopups();
    EXPECT_TRUE(PopupBox::Stack().empty());
}

TEST_F(PoolScreenTest, RulesSlidesOfTheVariant) {
    Open("9ballpool_regular");
    auto* rules = ui->tutorialPopupBox;
    rules->ShowPopup(true);
    ASSERT_EQ(rules->Slides.size(), 3u);
    // The slides in use are the variant's own list, so opening the nine-ball table must have
    // selected it.
    EXPECT_EQ(rules->Slides, rules->nineBallSlides);
    EXPECT_TRUE(rules->Slides[0]->activeInHierarchy());
    EXPECT_FALSE(rules->prevButton->interactable);
    // Three slides, starting at 0: the first two steps reach index 2 and the third has nowhere to
    // go.
    rules->OnNext();
    rules->OnNext();
    rules->OnNext();  // stays on the last
    EXPECT_EQ(rules->currentIndex, 2);
    EXPECT_FALSE(rules->nextButton->interactable);
    EXPECT_TRUE(rules->Tabs[2]->activeInHierarchy());
    EXPECT_FALSE(rules->Tabs[0]->activeInHierarchy());
    // Emptied so that the last error can only come from the call below. An index outside the
    // slides is logged and the current slide stays.
    errors.clear();
    rules->ShowSlide(5);
    EXPECT_EQ(rules->currentIndex, 2);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Invalid index : 5"), std::string::npos);
    rules->ShowPopup(false);
    rules->ShowPopup(true);
    EXPECT_EQ(rules->currentIndex, 0) << "showing starts over";
}

TEST_F(PoolScreenTest, SettingsSwitchesAreHonouredByEveryCue) {
    Open();
    // Taken by reference, so each switch below changes the settings the screen itself reads, with
    // no reopening between passes.
    auto& config = *Common::BaseTable::config;
    const std::vector<CLIP> cues = {CLIP::GAME_OPENING,  CLIP::LAST_5SECOND_TIMER, CLIP::WINNER_SOUND,
                                    CLIP::LOSER_SOUND,   CLIP::PLAYER_TURN,        CLIP::CUE_STRIKE,
                                    CLIP::BALL_ROLLING,  CLIP::BALL_IN_RACK,       CLIP::BALL_HIT_BALL,
                                    CLIP::BALL_HIT_RAIL, CLIP::FOUL,               CLIP::BALL_POCKETED};
    for (bool on : {true, false}) {
        config.SetSoundOn(on);
        audio->played.clear();
        for (CLIP cue : cues) {
            SoundManager::Instance->PlayClip(cue, true);
        }
        // The table's own requests go through the screen.
        for (Gameplay::CLIP clip : {Gameplay::CLIP::BALL_HIT_RAIL, Gameplay::CLIP::CUE_STRIKE}) {
            // The table has a CLIP type of its own, so these requests also check that it is
            // translated to the screen's clips.
            Gameplay::PoolEffects::PlaySound(clip, 0.5f, true);
        }
        // Twelve cues and the table's two requests make 14 with sound on. The cue strike is in
        // both groups, hence its count of 2.
        EXPECT_EQ(audio->played.size(), on ? cues.size() + 2 : 0u) << "sound " << on;
        if (on) {
            EXPECT_EQ(audio->Count("sfx_pool_cue_strike"), 2);
        }
    }
    // Vibration: the turn's light pulse only while it is on.
    auto haptics = std::make_shared<Engine::CountingHaptics>();
    Engine::Platform::SetHaptics(haptics);
    for (bool on : {false, true}) {
        config.SetVibrationOn(on);
        // Read anew in each pass, so only pulses from this turn are compared with the switch.
        const int before = haptics->vibrateCount;
        Turn(kLocal, 2);
        Gameplay::PoolEffects::LightHaptic();
        Wait(0.5f);
        EXPECT_EQ(haptics->vibrateCount > before, on) << "vibration " << on;
    }
    // Chat: received emojis only while it is on; the picker says it is off.
    config.SetChatOn(false);
    ui->ShowEmoji(kOpponent, "love");
    EXPECT_EQ(ui->opponentPlayerUIDetails->ShownEmoji(), "");
    ui->GameInfoUI(true);
    ui->chatButton->onClick.Invoke();
    EXPECT_TRUE(ui->chatPopupBox->DisableMsg->activeSelf());
    EXPECT_FALSE(ui->chatPopupBox->emojiHolder->activeSelf());
}

TEST_F(PoolScreenTest, BallPicturesOutsideTheListGiveNone) {
    // Indices start at zero while picture names start at 1, so 0 gives "PoolBall1" and 14 gives
    // "PoolBall15". Each index outside that range returns no value and logs one error, in the
    // order of the calls.
    const UIBallImages images = UIBallImages::Standard();
    errors.clear();
    EXPECT_EQ(images.GetBallImage(0), "PoolBall1");
    EXPECT_EQ(images.GetBallImage(14), "PoolBall15");
    EXPECT_FALSE(images.GetBallImage(-1).has_value());
    EXPECT_FALSE(images.GetBallImage(15).has_value());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("index :-1 cannot be less then : 0"), std::string::npos);
    EXPECT_NE(errors[1].find("index :15 cannot be greater then : 14"), std::string::npos);
}

TEST_F(PoolScreenTest, TheCameraFitsLandscapeAndNeverShrinksBelowItsFloor) {
    Open();
    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Despite its name, this value acts as the lower limit of the camera size. At 2400 by 1080 the
    // fit is 12.5 * 1080 / 2400 = 5.625, above 5, so the fit is used.
    ui->camManager->maxCameraWidth = 5.0f;
    Engine::Platform::screen().SetSize(2400, 1080);
    ui->SetFov();
    EXPECT_NEAR(camera->orthographicSize, 12.5f * 1080.0f / 2400.0f, 1e-4f);
    EXPECT_EQ(Engine::Platform::screen().orientation(), Engine::ScreenOrientation::LandscapeLeft);
    // Now the limit of 9.6 is above the fitted 5.625, so the limit is used.
    ui->camManager->maxCameraWidth = 9.6f;
    ui->SetFov();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.6f);
}

}  // namespace
}  // namespace Korvell::Games::Pool::Testing
