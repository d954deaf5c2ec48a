// The Carrom table screen built by its scene builder and driven step by step the way the
// game manager drives it: what the panels, the info line, the banners, the popups, the
// network bars and the camera show, and which cues the audio backend hears and how often
// the device vibrates. Timed parts run on the engine's manual frame clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/config/GameConfig.h"
#include "common/launch/BaseTable.h"
#include "common/popups/EmojiPopupBox.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PopupBox.h"
#include "common/popups/PriceInfoPopupBox.h"
#include "common/popups/QuitPopupBox.h"
#include "common/popups/SettingsPopupBox.h"
#include "common/sound/RecordingAudioBackend.h"
#include "common/utilities/MobileHaptics.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/CountingHaptics.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/carrom/board/CarromEffects.h"
#include "games/carrom/protocol/ResultBroadcastData.h"
#include "games/carrom/protocol/StatusBroadcastData.h"
#include "games/carrom/session/Table.h"
#include "games/carrom/ui/popups/BoXGameStartTimerPopup.h"
#include "games/carrom/ui/popups/BoXStatusDialog.h"
#include "games/carrom/ui/screen/CameraManager.h"
#include "games/carrom/ui/screen/CarromScreenSceneBuilder.h"
#include "games/carrom/ui/screen/GamePlayUIManager.h"
#include "games/carrom/ui/screen/GameplayUserDetails.h"
#include "games/carrom/ui/screen/NetworkIndicator.h"
#include "games/carrom/ui/sound/SoundManager.h"

namespace Korvell::Games::Carrom {
namespace {

using Common::UI::PopupBox;
using RecordingBackend = Common::Sound::Testing::RecordingAudioBackend;

// Clip names as the recording backend stores them; the tests pass them to Count, so they must
// match the names the screen plays.
constexpr const char* kOpening = "sfx_carrom_game_opening";
constexpr const char* kTimerClip = "sfx_carrom_last_5second_timer";
constexpr const char* kWinner = "sfx_carrom_winner_sound";
constexpr const char* kPocketed = "sfx_carrom_correct_men_pocketed";

// A null object counts as hidden, and so does an active object under an inactive parent, because
// the whole hierarchy is asked.
bool Shown(const Engine::GameObject* o) {
    return o != nullptr && o->activeInHierarchy();
}
template <class T>
bool Shown(const T* c) {
    return c != nullptr && c->gameObject().activeInHierarchy();
}
// A hidden label gives "<hidden>" instead of its text, so a comparison with "0" or "asha" also
// proves that the label is visible, and an empty visible label differs from a hidden one.
std::string TextOf(const Engine::Text* t) {
    return Shown(t) ? t->text : std::string("<hidden>");
}

// Builds the real screen without a game manager and calls it directly, with a recording audio
// backend and counting haptics in place of the device. A test usually makes a table, passes it to
// Start, moves it on with Turn or UpdateScore, and lets time pass with Wait or Tick.
class CarromTableScreenTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Platform::screen().SetSize(1080, 1920);
        backend = std::make_shared<RecordingBackend>();
        Engine::AudioBackend::SetCurrent(backend);
        haptics = std::make_shared<Engine::CountingHaptics>();
        Engine::Platform::SetHaptics(haptics);
        // The vibration switch is static and one test turns vibration off, so it is put on here
        // and again in TearDown, whatever a test left behind.
        Common::Utilities::MobileHaptics::SetStatus(true);
        Common::BaseTable::config = std::make_shared<Common::Configuration::GameConfig>("carrom");
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Engine::Camera>();
        ui = CarromScreenSceneBuilder::Build(camera);
        Tick();
        // Drops whatever was played while the screen was built and ran its first frame, so the
        // counts in a test start from zero.
        backend->played.clear();
    }
    void TearDown() override {
        Common::BaseTable::config.reset();
        Common::Utilities::MobileHaptics::SetStatus(true);
        EngineFixture::TearDown();
        // The recording backend stays current through the base teardown and is taken out last.
        Engine::AudioBackend::SetCurrent(nullptr);
    }

    // "asha" (local, white, Bottom unless told) against "ravi".
    static Table MakeTable(PlayerSide side = PlayerSide::Bottom, const std::string& gameType = "classic_regular") {
        Table table;
        table.isRealTable = true;
        table.gameDefinition.gameId = "G7";
        table.gameDefinition.gameType = gameType;
        table.gameDefinition.winAmount = 45;
        // The player is "Asha" but the seat below says "asha": the screen has to match names
        // without regard to case to find the local seat.
        table.gamePlayer.playerName = "Asha";
        table.gamePlayer.assignedCoinType = CoinType::White;
        const auto other = side == PlayerSide::Bottom ? PlayerSide::Top : PlayerSide::Bottom;
        // The opponent comes first in the list, so code that took the first seat for the local
        // player would fail here. The last value of a seat is its side.
        table.seats = {{"ravi", "", static_cast<int>(other)}, {"asha", "", static_cast<int>(side)}};
        return table;
    }
    // Follows the order the screen expects: table info, then the seats with the opponent still
    // anonymous, then the start, which reveals the opponent's name and the scores. The freestyle
    // flag comes from the game type's prefix, so "freestyle_regular" gives true and "classic_bo3"
    // false.
    void Start(const Table& table) {
        ui->ShowGameInfo(table);
        ui->ShowSeats(table, false);
        ui->StartGame(table.seats, table.gamePlayer, table.gameDefinition.gameType.starts_with("freestyle"));
    }
    // Writes the active player and the turn number into the caller's table before the screen reads
    // them, so the change stays there for later calls. Turn number 1 is the break and gets its own
    // announcements.
    void Turn(Table& table, const std::string& active, int turnId) {
        table.activePlayer = active;
        table.turnId = turnId;
        ui->ChangeTurn(table, 15);
    }
    // Fills only what most score tests need; queen flags, rounds won and the message keep their
    // defaults until a test sets them.
    static Score ScoreOf(const std::string& name, int total, bool skipped, int remaining) {
        Score s;
        s.playerName = name;
        s.totalScore = total;
        s.turnSkipped = skipped;
        s.remainingSkips = remaining;
        return s;
    }
    // Frames of 50 ms until `seconds` passed.
    void Wait(float seconds) {
        // The manual clock and the frame step must advance together, since timed parts may read
        // either. Wait(3.1f) makes about 62 frames, and float rounding can add one, so tests wait
        // a little longer than the time they check.
        for (float t = 0; t < seconds; t += 0.05f) {
            clock->Advance(0.05);
            Tick(0.05f);
        }
    }
    // Counts the indicators' own enabled flags, not their visibility, so the result does not
    // depend on whether the container around them is shown.
    int EnabledSkips(const GameplayUserDetails* panel) const {
        int n = 0;
        for (const auto* i : panel->skipsIndicators) n += i->enabled() ? 1 : 0;
        return n;
    }

    std::shared_ptr<RecordingBackend> backend;
    std::shared_ptr<Engine::CountingHaptics> haptics;
    // Both pointers refer to objects living in the engine's scene; the fixture does not delete
    // them and they must not be used after the base teardown.
    Engine::Camera* camera = nullptr;
    GamePlayUIManager* ui = nullptr;
};

// Walks through the states before StartGame in their usual order on one screen, so each step also
// has to replace the text the previous one left.
TEST_F(CarromTableScreenTest, BeforeTheStartOnlyTheWaitingStateShows) {
    Table table = MakeTable();
    ui->SetLoading();
    EXPECT_EQ(ui->infoText(), "LOADING...");
    ui->ShowGameInfo(table);
    EXPECT_FALSE(Shown(ui->SettingsButton));
    EXPECT_FALSE(Shown(ui->EmojiButton));
    EXPECT_FALSE(Shown(ui->GameRoomCodeLbl));
    EXPECT_FALSE(ui->infoButton->interactable);
    EXPECT_TRUE(Shown(ui->prizeContainer));
    // The prize is the table's win amount, 45, behind a rupee sign.
    EXPECT_EQ(ui->PrizePoolLbl->text, "\u20B945");

    ui->ShowWaitingForOpponent(5, table);
    EXPECT_EQ(ui->infoText(), "Your opponent should join in 5 seconds");
    // Zero seconds is not shown as a countdown: the same call switches to the failure text.
    ui->ShowWaitingForOpponent(0, table);
    EXPECT_EQ(ui->infoText(), "Opponent Failed To Join");

    ui->ShowSeats(table, false);
    EXPECT_EQ(TextOf(ui->localPlayerUIDetails->playerNameLbl), "asha");
    // The seat already holds "ravi", but until StartGame the panel shows a neutral name.
    EXPECT_EQ(TextOf(ui->opponentPlayerUIDetails->playerNameLbl), "Player") << "the opponent stays anonymous";
    EXPECT_FALSE(Shown(ui->localPlayerUIDetails->scoreLbl));

    ui->ShowGameStartTimer(table, 3, true);
    EXPECT_EQ(ui->infoText(), "The Game is starting in 3 Seconds.");
    // The last call of a countdown, with zero seconds and the flag off, empties the line instead
    // of announcing 0 seconds.
    ui->ShowGameStartTimer(table, 0, false);
    EXPECT_EQ(ui->infoText(), "");
    EXPECT_FALSE(Shown(ui->freestyleRulePanel)) << "classic tables have no rule panel";
}

TEST_F(CarromTableScreenTest, AFreePlayTableHidesThePrizeAndAsksWithoutTheEntryFee) {
    Table table = MakeTable();
    // The win amount is still 45, so the prize can only be hidden because the table is not a real
    // one.
    table.isRealTable = false;
    ui->ShowGameInfo(table);
    EXPECT_FALSE(Shown(ui->prizeContainer));
    ui->quitPopupBox->ShowPopup(true);  // no game manager: no table, the free question
    EXPECT_EQ(ui->quitPopupBox->messageLbl->text, "Are you sure you want to quit?");
}

TEST_F(CarromTableScreenTest, StartShowsBothPanelsScoresButtonsAndColours) {
    Table table = MakeTable();
    // The other tests play white; black here proves that the local panel follows the assigned
    // colour and the opponent gets the remaining one.
    table.gamePlayer.assignedCoinType = CoinType::Black;
    Start(table);
    for (const GameplayUserDetails* panel : {ui->localPlayerUIDetails, ui->opponentPlayerUIDetails}) {
        EXPECT_EQ(TextOf(panel->scoreLbl), "0");
        EXPECT_TRUE(Shown(panel->scoreCarromMen));
        EXPECT_TRUE(Shown(panel->skipsContainer));
        EXPECT_FALSE(Shown(panel->kingCarromMen));
        // Both players start with three skips; the warnings and indicators count down from there.
        EXPECT_EQ(EnabledSkips(panel), 3);
    }
    EXPECT_EQ(TextOf(ui->opponentPlayerUIDetails->playerNameLbl), "ravi");
    EXPECT_EQ(ui->localPlayerUIDetails->scoreCarromMen->sprite, ui->blackPuckSprite);
    EXPECT_EQ(ui->opponentPlayerUIDetails->scoreCarromMen->sprite, ui->whitePuckSprite);
    EXPECT_TRUE(Shown(ui->SettingsButton));
    EXPECT_TRUE(Shown(ui->EmojiButton));
    // Just the game id at the start; the round suffix is added by SetRoundScore.
    EXPECT_EQ(TextOf(ui->GameRoomCodeLbl), "G7");
    EXPECT_TRUE(ui->infoButton->interactable);
    EXPECT_TRUE(ui->trophyButton->interactable);
}

// Each side keeps its own panel at the bottom of the screen; only the camera turns.
TEST_F(CarromTableScreenTest, TheLocalPanelIsAtTheBottomOnEitherSideAndTheTopSideTurnsTheCamera) {
    // Both sides run on the same screen, so the second start must also undo the first one's layout
    // and turn the camera from 0 to 180 degrees.
    for (const PlayerSide side : {PlayerSide::Bottom, PlayerSide::Top}) {
        Start(MakeTable(side));
        const auto local = ui->localPlayerUIDetails->GetComponent<Engine::RectTransform>()->ScreenRect();
        const auto opponent = ui->opponentPlayerUIDetails->GetComponent<Engine::RectTransform>()->ScreenRect();
        // 960 is half of the 1920 pixel height and y grows upwards, so the local panel must end
        // below the middle and the opponent's must begin above it.
        EXPECT_LT(local.yMax(), 960.0f);
        EXPECT_GT(opponent.yMin(), 960.0f);
        EXPECT_EQ(ui->localPlayerUIDetails->playerNameLbl->text, "asha");
        const float turn = camera->transform().eulerAngles().z;
        EXPECT_NEAR(turn, side == PlayerSide::Top ? 180.0f : 0.0f, 0.01f);
        // The local player's baseline (−y for Bottom, +y for Top) is drawn low on the screen.
        const float baseline = side == PlayerSide::Top ? 2.3f : -2.3f;
        EXPECT_LT(camera->WorldToScreenPoint({0, baseline, 0}).y, 960.0f);
    }
    // The orthographic size is half the visible height. For half a board width of 3.6 units it
    // must be at least 3.6 * 1920 / 1080 = 6.4; a smaller value would cut off the sides on this
    // portrait screen.
    EXPECT_GE(camera->orthographicSize, 3.6f * 1920.0f / 1080.0f - 0.01f) << "the board's width fits";
}

TEST_F(CarromTableScreenTest, OwnFirstTurnAnnouncesTheBreakAndTheColourThenBothGo) {
    Table table = MakeTable();
    Start(table);
    // Compared with a count taken after Start, so pulses from the setup cannot pass for the own
    // turn's vibration.
    const int pulsesBefore = haptics->vibrateCount;
    Turn(table, "asha", 1);
    Tick(0.02f, 5);
    EXPECT_EQ(ui->infoText(), "You are breaking, good luck!");
    EXPECT_TRUE(Shown(ui->youAreWhiteAnim));
    EXPECT_FALSE(Shown(ui->youAreBlackAnim));
    EXPECT_EQ(backend->Count(kOpening), 1);
    EXPECT_GT(haptics->vibrateCount, pulsesBefore) << "a light vibration on the own turn";
    // Slightly more than the 3 s the line stays, because the wait moves in whole frames of 50 ms.
    Wait(3.1f);
    EXPECT_EQ(ui->infoText(), "") << "the info line clears after 3 s";
    EXPECT_FALSE(Shown(ui->youAreWhiteAnim));

    // The opponent's turn 2 leaves the line alone and plays nothing.
    ui->SetGameInfoText("Opponent left the table.", false);
    Turn(table, "ravi", 2);
    EXPECT_EQ(ui->infoText(), "Opponent left the table.");
    EXPECT_EQ(backend->Count(kOpening), 1);
}

TEST_F(CarromTableScreenTest, OpponentFirstTurnClearsTheLineAndAFreestyleTableAnnouncesTheBreaker) {
    Table table = MakeTable(PlayerSide::Bottom, "freestyle_regular");
    Start(table);
    // Gives the turn change something to clear; with an empty line the check below would pass
    // without any work done.
    ui->SetGameInfoText("LOADING...", false);
    Turn(table, "ravi", 1);
    EXPECT_EQ(ui->infoText(), "");
    // Freestyle has no player colours to announce, so the first turn shows who breaks in place of
    // the white or black banner.
    EXPECT_TRUE(Shown(ui->OpponentBreakPanelFreeStyle));
    EXPECT_FALSE(Shown(ui->YouBreakPanelFreeStyle));
    EXPECT_FALSE(Shown(ui->youAreWhiteAnim));
    // The opening cue belongs to the local player's turn, so the opponent's break stays silent.
    EXPECT_EQ(backend->Count(kOpening), 0);
}

TEST_F(CarromTableScreenTest, TheActivePanelCountsDownAndTheLastSecondsTickOncePerSecond) {
    Table table = MakeTable();
    Start(table);
    Turn(table, "ravi", 2);
    // 4.5 lies exactly between two numbers and tells the rounding apart: the panel shows "4",
    // while the round status dialog rounds 2.5 up to "3".
    ui->SetPlayerTimer(4.5f, 15);
    EXPECT_EQ(TextOf(ui->opponentPlayerUIDetails->turnTimerLbl), "4") << "halves round to even";
    EXPECT_FALSE(Shown(ui->localPlayerUIDetails->turnTimerLbl));
    EXPECT_EQ(backend->Count(kTimerClip), 0) << "no warning on the opponent's turn";

    Turn(table, "asha", 3);
    EXPECT_FALSE(Shown(ui->opponentPlayerUIDetails->turnTimerLbl)) << "turn change resets both timers";
    ui->SetPlayerTimer(15, 15);
    EXPECT_EQ(TextOf(ui->localPlayerUIDetails->turnTimerLbl), "15");
    // A full turn left, 15 of 15 seconds, is a full ring.
    EXPECT_FLOAT_EQ(ui->localPlayerUIDetails->turnTimer->fillAmount(), 1.0f);
    // 25 ticks a second over the last six seconds: about six warnings, never two within a second.
    float remaining = 6.0f;
    // About 150 updates, with the clock moving as far as the timer does, so the once-a-second
    // limit is measured in the same time. The last value can fall slightly below zero, which must
    // still give an empty ring.
    while (remaining > 0.0f) {
        remaining -= 0.04f;
        clock->Advance(0.04f);
        Tick(0.04f);
        ui->SetPlayerTimer(remaining, 15);
    }
    // One warning a second over six seconds, with one either way for where the first falls and for
    // float rounding. Without the limit the count would be near the number of updates.
    EXPECT_GE(backend->Count(kTimerClip), 5);
    EXPECT_LE(backend->Count(kTimerClip), 7);
    const Engine::Color empty = ui->localPlayerUIDetails->turnTimer->color;
    EXPECT_NEAR(empty.r, 1.0f, 0.01f);
    EXPECT_LT(empty.g, 0.05f) << "red at an empty fill";
}

// One skipped turn and the text it must give. The two players' texts count differently: with 2
// skips remaining the local player reads how many are left, "2 more turns", while the opponent's
// line tells how many are used, 3 - 2 = "1 turn".
struct SkipCase {
    bool local;
    int remainingSkips;
    const char* text;
};

TEST_F(CarromTableScreenTest, SkippedTurnsWarnTheRightPlayer) {
    const SkipCase cases[] = {
        {true, 2, "WARNING!\nYou will lose the game if you miss 2 more turns."},
        {true, 1, "WARNING!\nYou will lose the game if you miss 1 more turn."},
        {true, 0, "You lost as you skipped 3 turns"},
        {false, 2, "Opponent skipped 1 turn."},
        {false, 1, "Opponent skipped 2 turns."},
        {false, 0, "You won as opponent skipped 3 turns"},
    };
    Table table = MakeTable();
    Start(table);
    for (const SkipCase& c : cases) {
        // Starts every case from an empty line, so the text checked was put there by this update.
        ui->HideGameInfoTextImmediately();
        // The update carries a single score, which must reach the right panel by name; "ASHA" in
        // capitals has to find the seat "asha".
        ui->UpdateScore(table, {ScoreOf(c.local ? "ASHA" : "ravi", 4, true, c.remainingSkips)});
        EXPECT_EQ(ui->infoText(), c.text);
        const GameplayUserDetails* panel = c.local ? ui->localPlayerUIDetails : ui->opponentPlayerUIDetails;
        // The lit indicators are the skips still left, so none remain when the match is lost.
        EXPECT_EQ(EnabledSkips(panel), c.remainingSkips) << c.text;
        EXPECT_EQ(TextOf(panel->scoreLbl), "4");
    }
    Wait(3.1f);
    EXPECT_EQ(ui->infoText(), "") << "warnings go after 3 s";
}

TEST_F(CarromTableScreenTest, ScoresShowTheQueenAndTheServersMessageAndCloseTheTablePopups) {
    Table table = MakeTable();
    Start(table);
    // Opened only so that the score update has a table popup to close.
    ui->settingsPopupBox->ShowPopup(true);
    Score own = ScoreOf("asha", 3, false, 3);
    own.queenCovered = true;
    own.message = "Queen covered!";
    Score other = ScoreOf("ravi", 1, false, 3);
    // Only the local player's message may reach the info line; this text would show up there if
    // the screen took any score's message, or the last one.
    other.message = "not for this screen";
    ui->UpdateScore(table, {own, other});
    EXPECT_TRUE(Shown(ui->localPlayerUIDetails->kingCarromMen));
    EXPECT_FALSE(Shown(ui->opponentPlayerUIDetails->kingCarromMen));
    EXPECT_EQ(TextOf(ui->localPlayerUIDetails->scoreLbl), "3");
    EXPECT_EQ(TextOf(ui->opponentPlayerUIDetails->scoreLbl), "1");
    EXPECT_EQ(ui->infoText(), "Queen covered!");
    // The popup leaves the stack and plays its hide clip before its object is switched off, so
    // visibility is checked some frames later.
    Tick(0.02f, 20);  // the settings panel's hide clip
    EXPECT_FALSE(Shown(ui->settingsPopupBox));
    EXPECT_TRUE(PopupBox::Stack().empty());
}

TEST_F(CarromTableScreenTest, ResultShowsTheWinOrTheLossAndHidesTheTableButtons) {
    Table table = MakeTable();
    Start(table);
    ResultBroadcastData won;
    // The winner's name is matched without regard to case, like the names in scores.
    won.winnerName = "ASHA";
    ui->ShowResult(table, won);
    EXPECT_TRUE(Shown(ui->winText));
    EXPECT_FALSE(Shown(ui->loseText));
    // Stops the test if the holder is missing or hidden, since the next line reads its children.
    ASSERT_TRUE(Shown(ui->WinAnimHolder));
    EXPECT_EQ(ui->WinAnimHolder->children().size(), 1u) << "one copy of the win animation";
    EXPECT_EQ(backend->Count(kWinner), 1);
    EXPECT_FALSE(Shown(ui->SettingsButton));
    EXPECT_FALSE(Shown(ui->EmojiButton));
    EXPECT_FALSE(ui->infoButton->interactable);
}

TEST_F(CarromTableScreenTest, ALossShowsTheLoseTextAndAWinnerNotAtTheTableShowsNeither) {
    Table table = MakeTable();
    Start(table);
    ResultBroadcastData stranger;
    // A name that fits no seat must not be taken for a loss, although it is not the local player's
    // name either.
    stranger.winnerName = "nobody-here";
    ui->ShowResult(table, stranger);
    EXPECT_FALSE(Shown(ui->winText));
    EXPECT_FALSE(Shown(ui->loseText));
    EXPECT_FALSE(Shown(ui->SettingsButton)) << "the rest of the result still happens";
    ResultBroadcastData lost;
    lost.winnerName = "ravi";
    // A second result on the same screen: the earlier one, which named nobody, must not keep this
    // one from showing.
    ui->ShowResult(table, lost);
    EXPECT_TRUE(Shown(ui->loseText));
    EXPECT_FALSE(Shown(ui->winText));
    // Covers both results above: neither a stranger's win nor a loss plays the winner's cue.
    EXPECT_EQ(backend->Count(kWinner), 0);
}

TEST_F(CarromTableScreenTest, RoundStartPopupCountsDownAndGoesAfterItsHideClip) {
    Table table = MakeTable(PlayerSide::Bottom, "classic_bo3");
    // The popup takes its "Round 2 of 3" from these two table fields, not from an argument.
    table.roundId = 2;
    table.maxRounds = 3;
    BoXGameStartTimerPopup* popup = ui->boXGameStartTimerPopup;
    EXPECT_FALSE(Shown(popup));
    ui->ShowBoxGameStartTimer(table, 4, true);
    EXPECT_TRUE(Shown(popup));
    EXPECT_EQ(popup->roundText->text, "Round 2 of 3");
    EXPECT_EQ(popup->timerText->text, "The game is starting in 4 seconds");
    EXPECT_FALSE(ui->IsPopupOpen()) << "the countdown blocks nothing";
    ui->UpdateBoxGameStartTimer(1, true);
    EXPECT_EQ(popup->timerText->text, "The game is starting in 1 seconds");
    EXPECT_TRUE(popup->isActive);
    ui->UpdateBoxGameStartTimer(0, true);
    // Reaching zero ends the countdown at once in isActive, while the object stays until its hide
    // clip is over. Code asking whether the countdown runs should use the flag, not the
    // visibility.
    EXPECT_FALSE(popup->isActive);
    Wait(0.5f);
    EXPECT_FALSE(Shown(popup)) << "switched off when the hide clip ends";
}

TEST_F(CarromTableScreenTest, RoundStatusDialogShowsTheRoundAndItsCountdownOverEveryOtherPopup) {
    Table table = MakeTable(PlayerSide::Bottom, "classic_bo3");
    Start(table);
    // An open popup that the dialog has to close; otherwise the stack would hold two entries
    // below.
    ui->settingsPopupBox->ShowPopup(true);
    StatusBroadcastData status;
    status.roundWinner = "Asha";
    status.nextRoundId = 2;
    status.maxRounds = 3;
    // Rounds to "8" on the dialog, where cutting off the fraction would give "7".
    status.remainingTime = 7.6f;
    status.totalStatusTime = 10;
    Score own = ScoreOf("asha", 0, false, 3);
    // The total score is 0, so the "1" in "YOU : 1" can only come from the rounds won. The own
    // score also stands second in the list and has to be found by name.
    own.roundsWon = 1;
    status.scores = {ScoreOf("ravi", 0, false, 3), own};
    ui->ShowStatusDialog(table, status);
    BoXStatusDialog* dialog = ui->boXStatusDialog;
    ASSERT_TRUE(Shown(dialog));
    EXPECT_EQ(dialog->titleLbl->text, "YOU WON");
    EXPECT_EQ(dialog->playerScoreLbl->text, "YOU : 1");
    EXPECT_EQ(dialog->opponentScoreLbl->text, "OPPONENT : 0");
    // The trailing space is part of the text, because the seconds follow in a label of their own.
    EXPECT_EQ(dialog->timerMsgLbl->text, "Round 2 of 3 starts in ");
    EXPECT_EQ(dialog->timerLbl->text, "8");
    ASSERT_EQ(PopupBox::Stack().size(), 1u);
    EXPECT_EQ(PopupBox::Stack().front(), dialog) << "the settings panel closed";
    EXPECT_TRUE(ui->IsPopupOpen()) << "the striker is blocked";

    ui->UpdateStatusTimer(2.5f, 10);
    EXPECT_EQ(dialog->timerLbl->text, "3") << "halves away from zero";
    ui->UpdateStatusTimer(0, 10);
    // At zero the number disappears instead of showing "0", and the ring is empty.
    EXPECT_EQ(dialog->timerLbl->text, "");
    EXPECT_FLOAT_EQ(dialog->timerFill->fillAmount(), 0.0f);

    status.roundWinner = "ravi";
    // Shown again while still open, with a new winner. After one hide the stack must be empty, so
    // the second call may not leave a second entry there.
    ui->ShowStatusDialog(table, status);
    EXPECT_EQ(dialog->titleLbl->text, "YOU LOST");
    ui->HideStatusDialog();
    EXPECT_FALSE(Shown(dialog));
    EXPECT_TRUE(PopupBox::Stack().empty());
}

TEST_F(CarromTableScreenTest, RoundScoresGoOnTheirPanelsAndTheRoomCodeNamesTheRound) {
    Table table = MakeTable(PlayerSide::Bottom, "classic_bo3");
    Start(table);
    // Set after Start, so the "G7-2" at the end proves that SetRoundScore renews the room code.
    table.roundId = 2;
    Score own = ScoreOf("asha", 0, false, 2);
    own.roundsWon = 1;
    // "ghost" has no seat and no skips left; if this score landed on a panel, the indicator counts
    // of 2 and 3 below would drop to 0.
    table.scores = {own, ScoreOf("ravi", 0, false, 3), ScoreOf("ghost", 0, false, 0)};
    ui->SetRoundScore(table);
    EXPECT_EQ(TextOf(ui->localPlayerUIDetails->roundScoreLbl), "1");
    EXPECT_EQ(TextOf(ui->opponentPlayerUIDetails->roundScoreLbl), "0");
    EXPECT_EQ(EnabledSkips(ui->localPlayerUIDetails), 2);
    EXPECT_EQ(EnabledSkips(ui->opponentPlayerUIDetails), 3) << "a score for nobody seated is not shown";
    EXPECT_EQ(TextOf(ui->GameRoomCodeLbl), "G7-2");
}

TEST_F(CarromTableScreenTest, FreestyleCountdownShowsTheRulesOnceAndTheStartSwitchesTheScoreElements) {
    Table table = MakeTable(PlayerSide::Bottom, "freestyle_regular");
    // Four different values, so a text filled from the wrong field is noticed.
    table.whiteValue = 20;
    table.blackValue = 10;
    table.redValue = 50;
    table.targetValue = 160;
    ui->ShowGameStartTimer(table, 3, true);
    ASSERT_TRUE(Shown(ui->freestyleRulePanel));
    EXPECT_EQ(ui->whiteValueText->text, "+20");
    EXPECT_EQ(ui->blackValueText->text, "+10");
    EXPECT_EQ(ui->redValueText->text, "+50");
    // Compared exactly, including the leading space and the two spaces before the number.
    EXPECT_EQ(ui->winConditionText->text, " First Player to Achieve  160 Points Wins.");
    EXPECT_TRUE(ui->isValuesSet);

    Start(table);
    EXPECT_FALSE(Shown(ui->freestyleRulePanel));
    for (const GameplayUserDetails* panel : {ui->localPlayerUIDetails, ui->opponentPlayerUIDetails}) {
        EXPECT_FALSE(Shown(panel->scoreCarromMen));
        EXPECT_FALSE(Shown(panel->scoreCarromMenBase));
        // Compares pointers: the start makes scoreLbl point to the freestyle label, so later score
        // updates write through the same field on both kinds of table.
        EXPECT_EQ(panel->scoreLbl, panel->FreestyleScoreLbl);
        EXPECT_EQ(TextOf(panel->scoreLbl), "0");
    }
    Score own = ScoreOf("asha", 70, false, 3);
    // A freestyle panel shows its queen when she is pocketed, while the classic test above sets
    // queenCovered; each kind also has its own image.
    own.queenPocketed = true;
    ui->UpdateScore(table, {own});
    EXPECT_EQ(TextOf(ui->localPlayerUIDetails->FreestyleScoreLbl), "70");
    EXPECT_TRUE(Shown(ui->localPlayerUIDetails->FreestylekingCarromMen));
}

TEST_F(CarromTableScreenTest, EmojisShowOnTheSendersPanelOnlyForKnownIdsSendersAndWhileChatIsOn) {
    Table table = MakeTable();
    Start(table);
    EXPECT_TRUE(ui->HasEmoji("e2"));
    EXPECT_FALSE(ui->HasEmoji("../../etc"));
    // The sender is found without regard to case, and the emoji appears on the sender's panel, not
    // on both.
    ui->ShowEmoji("RAVI", "e2");
    ASSERT_NE(ui->opponentPlayerUIDetails->shownEmoji(), nullptr);
    EXPECT_EQ(ui->opponentPlayerUIDetails->shownEmoji()->name(), "e2");
    EXPECT_EQ(ui->localPlayerUIDetails->shownEmoji(), nullptr);
    ui->ShowEmoji("ravi", "e3");
    Tick();
    EXPECT_EQ(ui->opponentPlayerUIDetails->emojiPlace->children().size(), 1u) << "the new emoji replaces the old";

    // One part is wrong in each call, first an unknown emoji from a seated player, then a known
    // emoji from nobody at the table; neither may show anything.
    ui->ShowEmoji("asha", "nope");
    ui->ShowEmoji("stranger", "e1");
    EXPECT_EQ(ui->localPlayerUIDetails->shownEmoji(), nullptr);

    Common::BaseTable::config->SetChatOn(false);
    // Sender and id are both valid here, so only the chat switch can hold the emoji back.
    ui->ShowEmoji("asha", "e1");
    EXPECT_EQ(ui->localPlayerUIDetails->shownEmoji(), nullptr) << "chat off: received emojis are ignored";
    // The popup still opens with chat off, but shows its message in place of the emojis.
    ui->emojiPopupBox->ShowPopup(true);
    EXPECT_TRUE(Shown(ui->emojiPopupBox->DisableMsg));
    EXPECT_FALSE(Shown(ui->emojiPopupBox->emojiHolder));
}

TEST_F(CarromTableScreenTest, ThePopupStackHoldsWhatIsOpenAndHidingRemovesThatPopup) {
    Table table = MakeTable();
    Start(table);
    ASSERT_TRUE(ui->SettingsButton->Click());
    EXPECT_TRUE(ui->settingsPopupBox->IsOnStack());
    EXPECT_TRUE(ui->IsPopupOpen());
    ui->settingsPopupBox->leaveButton->Click();  // opens the quit question
    // Opening one of the table's own popups replaces the one before it, so the stack holds one
    // entry, not two.
    ASSERT_EQ(PopupBox::Stack().size(), 1u) << "the quit question closes the settings panel";
    EXPECT_EQ(PopupBox::Stack().front(), ui->quitPopupBox);
    EXPECT_EQ(ui->quitPopupBox->messageLbl->text, "Are you sure you want to quit?");

    ASSERT_TRUE(ui->trophyButton->Click());
    ASSERT_EQ(PopupBox::Stack().size(), 1u);
    EXPECT_EQ(PopupBox::Stack().front(), ui->priceInfoPopupBox);
    EXPECT_EQ(ui->priceInfoPopupBox->prizeText->text, "Winner gets \u20B945");
    ui->priceInfoPopupBox->closeButton->Click();
    EXPECT_TRUE(PopupBox::Stack().empty());

    // A notice opened over the quit question outlives it: hiding takes off that popup only.
    ui->quitPopupBox->ShowPopup(true);
    bool pressed = false;
    ASSERT_TRUE(ui->ShowNotice("Game Unavailable", "Sorry!", "Okay", [&] { pressed = true; }));
    // A notice does not close what is open under it, unlike the popups above, so both are on the
    // stack with the notice last.
    ASSERT_EQ(PopupBox::Stack().size(), 2u);
    // The stack holds base class pointers; the cast proves that the top entry is the generic popup
    // and gives access to its labels and buttons.
    auto* notice = dynamic_cast<Common::UI::GenericPopup*>(PopupBox::Stack().back());
    ASSERT_NE(notice, nullptr);
    // Closes the lower of the two. Taking off the top entry instead would remove the notice and
    // leave the quit question.
    ui->quitPopupBox->noButton->Click();
    ASSERT_EQ(PopupBox::Stack().size(), 1u);
    EXPECT_EQ(PopupBox::Stack().front(), notice);
    EXPECT_FALSE(Shown(notice->bgDismisser)) << "a notice is not dismissable";
    EXPECT_EQ(notice->title->text, "Game Unavailable");
    notice->yesButton->Click();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(PopupBox::Stack().empty());
    // The notice is a copy made for one use and goes away after it is hidden, so its pointer must
    // not be used past these frames.
    Tick(0.02f, 20);
    EXPECT_EQ(Engine::GameObject::Find("CarromGenericPopup"), nullptr) << "the notice's copy is destroyed";
    EXPECT_FALSE(ui->IsPopupOpen());
}

TEST_F(CarromTableScreenTest, FraudShowsTheFairPlayNoticeNotTheServersText) {
    bool okay = false;
    // The text passed in differs from the default on purpose: the check on the message below fails
    // if it reaches the player.
    ASSERT_TRUE(ui->ShowFraudPopup("server says", "F42", [&] { okay = true; }));
    auto* notice = dynamic_cast<Common::UI::GenericPopup*>(PopupBox::Stack().back());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title->text, "Suspicious Activity");
    EXPECT_EQ(notice->message->text, GamePlayUIManager::DefaultFraudMessage);
    EXPECT_EQ(notice->yesButtonTitle->text, "Okay");
    // One button only, so the player can do nothing but confirm, which runs the callback.
    EXPECT_FALSE(Shown(notice->noButton));
    notice->yesButton->Click();
    EXPECT_TRUE(okay);
}

TEST_F(CarromTableScreenTest, TheSettingsSwitchesSilenceEveryCueAndStopTheVibration) {
    Table table = MakeTable();
    Start(table);
    // Taken once and used in both runs, so the switches must be read when a cue plays, not when
    // the effects are made.
    CarromEffects effects = SoundManager::BoardEffects();
    // Sets off each cue once: the own turn, the timer warning at 3 seconds, the board's pocketing
    // sound with a vibration, and the win. It runs the same way with the switches on and off, so
    // the silence of the second run is the switches' doing.
    auto everyCue = [&] {
        Wait(1.1f);  // past the timer warning's one second
        Turn(table, "asha", 4);
        ui->SetPlayerTimer(3, 15);
        effects.Play("CORRECT_MEN_POCKETED", 1.0f, true);
        effects.Vibrate(VibrationStrength::High);
        ResultBroadcastData won;
        won.winnerName = "asha";
        ui->ShowResult(table, won);
        Tick(0.02f, 30);
    };
    everyCue();
    // The first run shows that every cue does play; without it the empty list further down would
    // prove nothing.
    EXPECT_EQ(backend->Count(kOpening), 1);
    EXPECT_EQ(backend->Count(kTimerClip), 1);
    EXPECT_EQ(backend->Count(kPocketed), 1);
    EXPECT_EQ(backend->Count(kWinner), 1);
    EXPECT_GT(haptics->vibrateCount, 0);

    // Switched off through the settings panel's own toggles.
    ui->settingsPopupBox->ShowPopup(true);
    ui->settingsPopupBox->soundToggle->SetIsOn(false);
    ui->settingsPopupBox->vibrationToggle->SetIsOn(false);
    ui->settingsPopupBox->ShowPopup(false);
    EXPECT_FALSE(Common::BaseTable::config->IsSoundOn());
    // Forgets the first run and anything the settings panel itself played or pulsed.
    backend->played.clear();
    haptics->vibrateCount = 0;
    everyCue();
    // The message after << is evaluated only if the check fails, when the list has an entry, so
    // front() is not called on an empty list.
    EXPECT_TRUE(backend->played.empty()) << backend->played.front();
    EXPECT_EQ(haptics->vibrateCount, 0);

    // The panel shows the stored switches when it opens again.
    ui->settingsPopupBox->ShowPopup(true);
    EXPECT_FALSE(ui->settingsPopupBox->soundToggle->isOn());
    EXPECT_FALSE(ui->settingsPopupBox->vibrationToggle->isOn());
    // Chat was not touched, so switching two settings off must not carry the third along.
    EXPECT_TRUE(ui->settingsPopupBox->chatToggle->isOn());
}

TEST_F(CarromTableScreenTest, TheNetworkBarsShowOneStrengthAndAFirstZeroChangesNothing) {
    NetworkIndicator* bars = ui->networkIndicator;
    // Gives the index of the lit image only if exactly one is lit. Otherwise the result is
    // negative, -10 for none and -12 for two, and cannot be mistaken for an index.
    auto shownIndex = [&] {
        int index = -1;
        int count = 0;
        for (std::size_t i = 0; i < bars->networkStrengthImages.size(); ++i) {
            if (Shown(bars->networkStrengthImages[i])) {
                index = static_cast<int>(i);
                ++count;
            }
        }
        return count == 1 ? index : -count - 10;
    };
    ASSERT_EQ(bars->networkStrengthImages.size(), 5u);
    const int before = shownIndex();
    ui->SetNetworkIndicators(0);
    // The first zero is remembered in lastSetIndex but leaves the picture as it was built.
    EXPECT_EQ(shownIndex(), before);
    EXPECT_EQ(bars->lastSetIndex, 0);
    ui->SetNetworkIndicators(3);
    EXPECT_EQ(shownIndex(), 3);
    ui->SetNetworkIndicators(9);
    EXPECT_EQ(shownIndex(), 4) << "clamped to 4";
    // Clamped at the low end too. Zero does change the picture this time, because a higher
    // strength was set before it.
    ui->SetNetworkIndicators(-2);
    EXPECT_EQ(shownIndex(), 0);
}

}  // namespace
}  // namespace Korvell::Games::Carrom
