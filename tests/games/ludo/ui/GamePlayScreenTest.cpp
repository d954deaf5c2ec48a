// The Ludo table screen built by its scene builder, driven step by step as the game
// manager drives it: what the panels, the info line, the prize section, the network
// bars, the emojis and the pawn-choice popup show, and which cues the audio backend hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/config/GameConfig.h"
#include "common/launch/BaseTable.h"
#include "common/popups/SettingsPopupBox.h"
#include "common/sound/RecordingAudioBackend.h"
#include "common/utilities/ImageDownloader.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/board/LudoBoardSceneBuilder.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/ResultBroadcastData.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"
#include "games/ludo/ui/screen/CameraManager.h"
#include "games/ludo/ui/screen/LudoGameConstants.h"
#include "games/ludo/ui/screen/LudoScreenSceneBuilder.h"
#include "games/ludo/ui/screen/NetworkIndicator.h"
#include "games/ludo/ui/screen/PlayerUI.h"
#include "games/ludo/ui/screen/ScorePopUpManager.h"
#include "games/ludo/ui/screen/SelectPawn.h"
#include "games/ludo/ui/sound/LudoSoundManager.h"
#include "games/ludo/ui/sound/LudoSoundSceneBuilder.h"

namespace Korvell::Games::Ludo {
namespace {

using RecordingBackend = Common::Sound::Testing::RecordingAudioBackend;

// The name under which the backend records the turn warning; the sound manager is asked about the
// same clip through CLIP::TURN_TIMER_ENDING.
constexpr const char* kTimerClip = "sfx_turn_timer_ending";

// One seat at the table. The colour is text that ParsePawnType understands, and it decides which
// panel the player gets.
struct Seated {
    const char* name;
    const char* colour;
};

// Holds a complete table screen with a recording audio backend. Tests change a Table, pass it to
// the screen as a server message would, and read the widgets. The audio backend, the screen size
// and BaseTable::config are global, so they are set for each test.
class GamePlayScreenTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A portrait size that later numbers depend on, such as the camera's 1920 / 1080 ratio.
        Engine::Platform::screen().SetSize(1080, 1920);
        backend = std::make_shared<RecordingBackend>();
        // The backend and the configuration are in place before the sound manager and the screen
        // are built, so whatever those do while being built already finds them.
        Engine::AudioBackend::SetCurrent(backend);
        Common::BaseTable::config = std::make_shared<Common::Configuration::GameConfig>("ludo");
        sound = LudoSoundSceneBuilder::Build(nullptr);
        ui = LudoScreenSceneBuilder::BuildWithPopups(nullptr, nullptr);
        Tick();
        // Forgets anything played while the scene was built, so that tests can check exact counts
        // from here on.
        backend->played.clear();
        backend->playedAt.clear();
    }
    void TearDown() override {
        Common::Utilities::ImageDownloader::SetFetcher(nullptr);
        Common::BaseTable::config.reset();
        EngineFixture::TearDown();
        // The backend is removed last, so objects going down with the engine still find one.
        Engine::AudioBackend::SetCurrent(nullptr);
    }

    // The local player is the first of `seated`.
    static Table MakeTable(std::vector<Seated> seated, const std::string& gameType = "speed_regular") {
        // Builds matching seat and player records from one list. The list must not be empty,
        // because front() supplies the local player.
        Table table;
        table.gameDefinition.gameId = "G1";
        table.gameDefinition.gameType = gameType;
        table.gameDefinition.players = static_cast<int>(seated.size());
        table.gamePlayer.playerName = seated.front().name;
        table.gamePlayer.assignedPawnType = seated.front().colour;
        for (const Seated& s : seated) {
            Seat seat;
            seat.playerName = s.name;
            seat.assignedPawnType = s.colour;
            // The index follows from the colour, not from the place in the list: the same colour
            // gets the same index however the players are ordered.
            seat.playerIndex = static_cast<int>(ParsePawnType(s.colour));
            table.seats.push_back(seat);
            Player player;
            player.playerName = s.name;
            player.assignedPawnType = s.colour;
            player.playerIndex = seat.playerIndex;
            player.remainingSkips = 3;
            table.players.push_back(player);
        }
        return table;
    }
    static Table TwoPlayers() { return MakeTable({{"alice", "blue"}, {"bob", "green"}}); }

    // Changes the table's active player as well as the message, so the two agree. The message
    // takes the player list as it is now, so edits to table.players must come before this call.
    TurnChangeBroadcastData Turn(Table& table, int turnId, const std::string& active) {
        table.activePlayer = active;
        TurnChangeBroadcastData turn;
        turn.turnId = turnId;
        turn.activePlayer = active;
        turn.players = table.players;
        return turn;
    }
    // A started match at `active`'s turn.
    void Start(Table& table, const std::string& active, int turnId = 1) {
        table.gameStarted = true;
        ui->ShowSeats(table, true);
        ui->EnableButtons(true, table.gameDefinition.gameType);
        ui->OnTurnChanged(table, Turn(table, turnId, active));
    }
    // Plays time in steps of 0.05 s, and may overshoot by about one step. Tests therefore check
    // some way before and after a limit, for example at 2.8 s and 3.2 s for three seconds.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) Tick(0.05f);
    }
    PlayerUI* Panel(int index) const { return ui->playerUIs[static_cast<std::size_t>(index)]; }
    // Judges by the state the animator is really in, so a frame or more may be needed where a
    // transition takes time.
    static bool HasTurn(const PlayerUI* panel) { return panel->activeAnim->IsInState("ActiveAnim"); }

    std::shared_ptr<RecordingBackend> backend;
    LudoSoundManager* sound = nullptr;
    GamePlayUIManager* ui = nullptr;
};

// ------------------------------------------------------------------ info line through the session

TEST_F(GamePlayScreenTest, EachSessionStepBeforeTheStartShowsItsInfoLine) {
    // The steps share one screen and one table and run in order, so each must replace or clear the
    // line left by the step before.
    Table table = TwoPlayers();
    struct Step {
        const char* name;
        std::function<void(GamePlayUIManager&, Table&)> act;
        const char* shown;  // "" : the line is empty or hidden
    };
    const std::vector<Step> steps = {
        {"loading", [](GamePlayUIManager& s, Table&) { s.SetLoading(); }, "LOADING..."},
        {"waiting", [](GamePlayUIManager& s, Table& t) { s.SetWaitingForOpponent(12, t); },
         "Your opponent should join in 12 seconds"},
        {"nobody came", [](GamePlayUIManager& s, Table& t) { s.SetWaitingForOpponent(0, t); },
         "Opponent Failed To Join"},
        {"start countdown", [](GamePlayUIManager& s, Table& t) { s.SetStartTime(t, 3, true); },
         "The Game is starting in 3 Seconds."},
        {"countdown hidden", [](GamePlayUIManager& s, Table& t) { s.SetStartTime(t, 2, false); }, ""},
        {"waiting after the start",
         [](GamePlayUIManager& s, Table& t) {
             // Puts a text on the line first, so the empty result shows that the waiting message
             // was suppressed and the old text removed. The flag is set back afterwards for the
             // checks that follow the loop.
             s.SetGameInfoText("something", false);
             t.gameStarted = true;
             s.SetWaitingForOpponent(5, t);
             t.gameStarted = false;
         },
         ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*ui, table);
        EXPECT_EQ(ui->infoText(), step.shown);
        // The conversion to std::string makes this compare the text; comparing the bare pointers
        // would compare addresses.
        EXPECT_EQ(ui->infoTextShown(), std::string(step.shown) != "");
    }
    ui->SetLoading();
    EXPECT_FALSE(ui->GameTimerPopup->activeSelf()) << "the match clock waits for the start";
    // 125 seconds are 2 minutes and 5 seconds, each padded to two digits with spaces round the
    // colon.
    ui->SetGameTimer(table, 125, true);
    EXPECT_TRUE(ui->GameTimerPopup->activeSelf());
    EXPECT_EQ(ui->GameTimerText->text, "02 : 05");
}

TEST_F(GamePlayScreenTest, TheClassicHintShowsOnlyForAClassicStartWithPawnsInTheYards) {
    struct Case {
        const char* gameType;
        int inBase;
        int count;
        bool hint;
    };
    // The first case meets all conditions, and each of the others breaks exactly one: no pawns in
    // base, a count of zero, or a speed game.
    for (const Case& c : {Case{"classic_regular", 2, 3, true}, Case{"classic_regular", 0, 3, false},
                          Case{"classic_regular", 2, 0, false}, Case{"speed_regular", 2, 3, false}}) {
        SCOPED_TRACE(std::string(c.gameType) + " " + std::to_string(c.inBase) + " " +
                     std::to_string(c.count));
        // The toast keeps its state from the case before, so it is switched off to let this case
        // show its own result.
        ui->ToastMessage_Classic->SetActive(false);
        Table table = MakeTable({{"alice", "blue"}, {"bob", "green"}}, c.gameType);
        table.noOfPawnsToBeKeptInBase = c.inBase;
        ui->SetStartTime(table, c.count, true);
        EXPECT_EQ(ui->ToastMessage_Classic->activeSelf(), c.hint);
        if (c.hint) {
            Start(table, "alice");
            EXPECT_FALSE(ui->ToastMessage_Classic->activeSelf()) << "the first turn hides it";
        }
    }
}

// ------------------------------------------------------------------ panels

TEST_F(GamePlayScreenTest, PanelsSitRelativeToTheLocalColour) {
    struct Case {
        const char* local;
        std::vector<std::pair<const char*, int>> others;  // colour, panel
    };
    // The panel is the number of steps from the local colour round the ring blue, red, green,
    // yellow. From red, green is one step, yellow two and blue three, so blue sits at panel 3.
    const std::vector<Case> cases = {
        {"red", {{"yellow", 2}, {"blue", 3}, {"green", 1}}},
        {"blue", {{"red", 1}, {"green", 2}, {"yellow", 3}}},
        {"green", {{"blue", 2}, {"red", 3}, {"yellow", 1}}},
        {"yellow", {{"blue", 1}, {"red", 2}, {"green", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local);
        std::vector<Seated> seated = {{"me", c.local}};
        const char* names[] = {"p1", "p2", "p3"};
        for (std::size_t i = 0; i < c.others.size(); ++i) {
            seated.push_back({names[i], c.others[i].first});
        }
        Table table = MakeTable(seated);
        ui->ShowSeats(table, true);
        EXPECT_EQ(Panel(0)->seatName(), "me");
        for (std::size_t i = 0; i < c.others.size(); ++i) {
            EXPECT_EQ(Panel(c.others[i].second)->seatName(), names[i]) << c.others[i].first;
            // The offset calculation must agree with the panel on which the seat really appeared;
            // otherwise data for a player would go to another player's panel.
            EXPECT_EQ(GamePlayUIManager::GetOffsetIndex(ParsePawnType(c.others[i].first),
                                                        static_cast<int>(ParsePawnType(c.local))),
                      c.others[i].second);
        }
    }
}

TEST_F(GamePlayScreenTest, BeforeTheStartOnlyTheLocalPanelShowsAndTheRollButtonIsOff) {
    Table table = TwoPlayers();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Panel(i)->gameObject().activeSelf()) << "panel " << i << " shown at creation";
    }
    // With false, only the local seat appears. Bob, who is green against a local blue, belongs to
    // panel 2, and that must stay hidden.
    ui->ShowSeats(table, false);
    EXPECT_TRUE(Panel(0)->gameObject().activeSelf());
    EXPECT_EQ(Panel(0)->playerName->text, "alice");
    EXPECT_EQ(Panel(0)->playerScore->text, "00");
    EXPECT_EQ(Panel(0)->remainingSkips->text, "3 Left");
    EXPECT_FALSE(Panel(2)->gameObject().activeSelf());
    EXPECT_FALSE(ui->CanRoll());
    EXPECT_FALSE(ui->ScoreButton->activeSelf()) << "buttons stay off until the start";
    // The capitals check that the game type is compared without regard to case.
    ui->EnableButtons(true, "SPEED_REGULAR");
    EXPECT_TRUE(ui->ScoreButton->activeSelf());
    EXPECT_TRUE(ui->exitButton->gameObject().activeSelf());
    // The call changes from speed to classic without a reset, so it must also hide the score
    // button that the previous call showed.
    ui->EnableButtons(true, "classic_regular");
    EXPECT_FALSE(ui->ScoreButton->activeSelf()) << "the score button is a speed control";
    EXPECT_TRUE(ui->chatButtonParent->activeSelf());
}

TEST_F(GamePlayScreenTest, TheAvatarArrivesThroughTheDownloaderAndAFailureKeepsTheDefault) {
    std::vector<std::string> asked;
    // This fetcher answers inside the request itself, so no network or waiting is involved. It
    // fails for one address and returns a few bytes for any other.
    Common::Utilities::ImageDownloader::SetFetcher(
        [&asked](const std::string& url, std::size_t,
                 Common::Utilities::ImageDownloader::BytesReceived onBytes,
                 Common::Utilities::ImageDownloader::Failed onError) {
            asked.push_back(url);
            if (url.ends_with("missing.png")) {
                onError("HTTP 404");
            } else {
                onBytes({0x89, 'P', 'N', 'G'});
            }
        });
    Table table = MakeTable({{"alice", "blue"}, {"bob", "green"}, {"carol", "red"}});
    table.seats[0].profilePic = "https://pics.test/alice.png";
    // Carol's address stays empty, which leaves three situations in one table: a picture that
    // arrives, one that fails, and none to ask for.
    table.seats[1].profilePic = "https://pics.test/missing.png";
    // Read before any seat is shown, while the panel still has the picture it was built with.
    const std::string defaultPicture = Panel(1)->playerImage->sprite;
    ui->ShowSeats(table, true);
    Tick(0.02f, 3);
    EXPECT_EQ(asked,
              (std::vector<std::string>{"https://pics.test/alice.png", "https://pics.test/missing.png"}))
        << "no request for an empty address";
    // The loaded picture is recognised by its address, which becomes the sprite's name.
    EXPECT_EQ(Panel(0)->playerImage->sprite, "https://pics.test/alice.png");
    EXPECT_EQ(Panel(2)->playerImage->sprite, defaultPicture);
    EXPECT_EQ(Panel(1)->playerImage->sprite, defaultPicture);
}

// ------------------------------------------------------------------ prize section

TEST_F(GamePlayScreenTest, ThePrizeSectionFollowsThePlayerCount) {
    struct Case {
        const char* name;
        int players;
        float win;
        float runnerUp;
        bool section;
        bool runnerShown;
        const char* winner;
        const char* runner;
        const char* total;
    };
    // The total is the sum of both prizes, 100 + 40 = 140, and whole amounts lose their decimals:
    // 7.5 + 2.5 is shown as "10". The total carries no currency sign, while the single prizes do.
    for (const Case& c : {Case{"four speed", 4, 100, 40, true, true, "\u20B9100", "\u20B940", "140"},
                          Case{"three", 3, 7.5f, 2.5f, true, true, "\u20B97.5", "\u20B92.5", "10"},
                          Case{"two", 2, 50, 0, true, false, "\u20B950", "", "50"},
                          Case{"free", 4, 0, 0, false, false, "", "", ""}}) {
        SCOPED_TRACE(c.name);
        // Cleared so that text from the previous case cannot satisfy this one. In the two-player
        // case the runner-up label must still be empty afterwards.
        ui->winnerTextLabel->text.clear();
        ui->runnerTextLabel->text.clear();
        ui->WinnerAmountText->text.clear();
        Common::GameDefinition definition;
        definition.gameId = "G-" + std::string(c.name);
        definition.players = c.players;
        definition.winAmount = c.win;
        definition.runnerupAmount = c.runnerUp;
        ui->SetGameInfo(definition);
        EXPECT_EQ(ui->rewardSection->activeSelf(), c.section);
        EXPECT_EQ(ui->gameIdText->text, definition.gameId);
        // A match without prizes hides the whole section whatever its player count, so the
        // contents are not checked.
        if (!c.section) {
            continue;
        }
        EXPECT_EQ(ui->runnerUpParent->activeSelf(), c.runnerShown);
        // Three players share the layout for four; only a match of two uses the other box.
        EXPECT_EQ(ui->infoBox4mem->activeSelf(), c.players >= 3);
        EXPECT_EQ(ui->infoBox2mem->activeSelf(), c.players == 2);
        EXPECT_EQ(ui->winnerTextLabel->text, c.winner);
        EXPECT_EQ(ui->runnerTextLabel->text, c.runner);
        EXPECT_EQ(ui->WinnerAmountText->text, c.total);
    }
}

// ------------------------------------------------------------------ turns

TEST_F(GamePlayScreenTest, TheLocalTurnArmsTheRollButtonAndAnOpponentsTurnDoesNot) {
    Table table = TwoPlayers();
    Start(table, "alice");
    EXPECT_TRUE(ui->CanRoll());
    EXPECT_TRUE(HasTurn(Panel(0)));
    EXPECT_FALSE(HasTurn(Panel(2)));
    EXPECT_TRUE(Panel(0)->timerImage->gameObject().activeSelf());
    // The countdown starts from a full ring, before any timer update has arrived.
    EXPECT_FLOAT_EQ(Panel(0)->timerImage->fillAmount(), 1.0f);
    // The shining clip goes with an armed button and "ShineIdle" with one that is off, so the
    // animation has to change together with CanRoll.
    EXPECT_EQ(ui->buttonAnimation->currentClip(), "ButtonShineAnim");
    EXPECT_EQ(backend->Count("sfx_player_turn"), 1);

    ui->OnTurnChanged(table, Turn(table, 2, "bob"));
    EXPECT_FALSE(ui->CanRoll());
    EXPECT_TRUE(HasTurn(Panel(2)));
    EXPECT_FALSE(HasTurn(Panel(0)));
    EXPECT_FALSE(Panel(0)->timerImage->gameObject().activeSelf());
    EXPECT_EQ(ui->buttonAnimation->currentClip(), "ShineIdle");
    EXPECT_EQ(backend->Count("sfx_player_turn"), 1) << "the turn cue is for the local player";
}

TEST_F(GamePlayScreenTest, TheLocalPlayersTurnMessageShowsForThreeSeconds) {
    struct Case {
        const char* active;
        const char* message;
    };
    // The message belongs to the local player's record, so it is shown whether that player or the
    // opponent has the turn.
    for (const Case& c :
         {Case{"alice", LudoGameConstants::YOUR_TURN_FIRST}, Case{"bob", LudoGameConstants::OPPONENTS_TURN},
          Case{"bob", LudoGameConstants::TIME_UP}}) {
        SCOPED_TRACE(c.message);
        Table table = TwoPlayers();
        table.players[0].message = c.message;
        // A different text on the opponent's record exposes a screen that reads the active
        // player's message instead of the local one.
        table.players[1].message = "only bob's screen shows this";
        Start(table, c.active);
        EXPECT_EQ(ui->infoText(), c.message);
        Seconds(2.8f);
        EXPECT_EQ(ui->infoText(), c.message);
        // This brings the total to about 3.2 s, past the three-second limit, while the previous
        // check at 2.8 s lay before it.
        Seconds(0.4f);
        EXPECT_FALSE(ui->infoTextShown());
        EXPECT_FALSE(ui->GameInfoTextBg->activeSelf());
    }
}

TEST_F(GamePlayScreenTest, ANewInfoTextStopsThePendingRemovalOfTheOldOne) {
    // With true the text removes itself after a while; with false it stays until something hides
    // or replaces it.
    ui->SetGameInfoText("bob disconnected!", true);
    Seconds(2.0f);
    ui->SetGameInfoText("bob disconnected! Please wait.", false);
    // By now four seconds have passed since the first text. Had its removal still been pending, it
    // would have taken the second text away about one second into this wait.
    Seconds(2.0f);
    EXPECT_EQ(ui->infoText(), "bob disconnected! Please wait.");
    ui->HideGameInfoTextImmediately();
    EXPECT_FALSE(ui->infoTextShown());
}

TEST_F(GamePlayScreenTest, TheTurnTimerWarningPlaysAboutOncePerSecondInTheLastSixSeconds) {
    Table table = TwoPlayers();
    Start(table, "alice");
    std::vector<float> remainingAtPlay;
    // The remaining time falls by the same 0.1 s that each frame advances, so the countdown and
    // the engine's clock stay in step.
    for (float remaining = 10.0f; remaining >= 0.0f; remaining -= 0.1f) {
        const std::size_t before = backend->played.size();
        ui->UpdateTurnTimer(table, remaining, 10.0f);
        // A play is credited to this update only if the list grew during the call and its newest
        // entry is the warning; a cue from an earlier moment does not count.
        if (backend->Count(kTimerClip) > 0 && backend->played.size() > before &&
            backend->played.back() == kTimerClip) {
            remainingAtPlay.push_back(remaining);
        }
        Tick(0.1f);
    }
    // This has to stop the test on failure, because front() below needs at least one entry.
    ASSERT_GE(remainingAtPlay.size(), 5u) << "the warning should sound through the last seconds";
    EXPECT_LT(remainingAtPlay.front(), 6.0f);
    EXPECT_GT(remainingAtPlay.front(), 4.8f);
    for (std::size_t i = 1; i < remainingAtPlay.size(); ++i) {
        // The countdown moves in steps of 0.1 s, so the gap between two plays may miss a full
        // second by one step; 0.11 allows for that and for rounding.
        EXPECT_NEAR(remainingAtPlay[i - 1] - remainingAtPlay[i], 1.0f, 0.11f) << "play " << i;
    }
    EXPECT_EQ(Panel(0)->turnTimerText->text, "00");
    // Repeated subtraction of 0.1 does not land exactly on zero. If the last value were about 0.1,
    // the ring would stand at 0.1 / 10 = 0.01, still under this bound.
    EXPECT_LT(Panel(0)->timerImage->fillAmount(), 0.02f);

    // An opponent's countdown is silent.
    ui->OnTurnChanged(table, Turn(table, 2, "bob"));
    EXPECT_FALSE(sound->IsPlaying(CLIP::TURN_TIMER_ENDING)) << "stopped at the turn change";
    const int warnings = backend->Count(kTimerClip);
    // Starts within the last six seconds, where the local player's countdown would already be
    // giving warnings.
    for (float remaining = 5.0f; remaining >= 0.0f; remaining -= 0.1f) {
        ui->UpdateTurnTimer(table, remaining, 10.0f);
        Tick(0.1f);
    }
    EXPECT_EQ(backend->Count(kTimerClip), warnings);
    EXPECT_EQ(Panel(2)->turnTimerText->text, "00");
}

TEST_F(GamePlayScreenTest, WithSoundOffNoCuePlaysButTheTimerWarningIsStillStoppedAtTheTurnChange) {
    Table table = TwoPlayers();
    Start(table, "alice");
    // Stops as soon as the first warning has sounded, so that the clip is still running when the
    // sound is switched off.
    for (float remaining = 5.5f; remaining > 0.0f && backend->Count(kTimerClip) == 0; remaining -= 0.1f) {
        Tick(0.1f);
        ui->UpdateTurnTimer(table, remaining, 10.0f);
    }
    ASSERT_TRUE(sound->IsPlaying(CLIP::TURN_TIMER_ENDING));
    Common::BaseTable::config->SetSoundOn(false);
    // Only what is played after the switch matters for the final check, so the earlier cues are
    // dropped.
    backend->played.clear();

    // The new turn is again the local player's, so both its turn cue and its later warnings would
    // sound if the setting were ignored. Stopping the running clip must work regardless of the
    // setting.
    ui->OnTurnChanged(table, Turn(table, 2, "alice"));
    EXPECT_FALSE(sound->IsPlaying(CLIP::TURN_TIMER_ENDING));
    for (float remaining = 5.5f; remaining > 0.0f; remaining -= 0.1f) {
        ui->UpdateTurnTimer(table, remaining, 10.0f);
        Tick(0.1f);
    }
    DiceRolledBroadcastData roll;
    roll.activePlayer = "alice";
    roll.rolledNumber = 4;
    // A roll, a skipped turn, a win and a loss follow, so that several kinds of event get a chance
    // to break the silence.
    ui->OnDiceRolled(table, roll, nullptr);
    ui->OnTurnSkip(2);
    ResultBroadcastData result;
    result.winners = {"alice"};
    ui->OnResult(table, result);
    result.winners = {"bob"};
    ui->OnResult(table, result);
    // The streamed text is evaluated only when the check fails, and then the list has a first
    // entry to name.
    EXPECT_TRUE(backend->played.empty()) << backend->played.front();
}

TEST_F(GamePlayScreenTest, TheResultPlaysTheWinnerOrLoserCueAndDisablesTheTable) {
    struct Case {
        std::vector<std::string> winners;
        const char* cause;
        const char* cue;  // nullptr: none
    };
    // "ALICE" must match the local player "alice". In the last case the local player is not the
    // winner, yet the cause "opponent_left" keeps the loser cue from playing.
    for (const Case& c :
         {Case{{"ALICE"}, "GAME_TIME_OVER", "sfx_winner_sound"},
          Case{{"bob"}, "GAME_TIME_OVER", "sfx_loser_sound"}, Case{{"bob"}, "opponent_left", nullptr}}) {
        SCOPED_TRACE(c.cause);
        Table table = TwoPlayers();
        Start(table, "alice");
        // Start has already played the turn cue, which would spoil the comparison of the whole
        // list below.
        backend->played.clear();
        ResultBroadcastData result;
        result.cause = c.cause;
        result.winners = c.winners;
        result.players = table.players;
        // Set on the result's players only, not on the table's, so the line shown must come from
        // the result message.
        result.players[0].message = "Game over";
        ui->OnResult(table, result);
        if (c.cue != nullptr) {
            EXPECT_EQ(backend->played, std::vector<std::string>{c.cue});
        } else {
            EXPECT_TRUE(backend->played.empty());
        }
        EXPECT_FALSE(ui->CanRoll());
        EXPECT_FALSE(ui->reportAnIssueButton->interactable);
        EXPECT_EQ(ui->infoText(), "Game over");
    }
}

// ------------------------------------------------------------------ panel data

TEST_F(GamePlayScreenTest, AScoreChangeShowsTheChangeThenTheNewScore) {
    struct Case {
        int turnScore;
        int score;
        const char* before;  // the score while the change shows
        const char* change;
        const char* after;
    };
    // The score shown first is the new score minus the change: 50 - 35 = 15, and 12 - (-8) = 20. A
    // gain is written with a plus sign.
    for (const Case& c : {Case{35, 50, "15", "+35", "50"}, Case{-8, 12, "20", "-8", "12"}}) {
        SCOPED_TRACE(c.change);
        Table table = TwoPlayers();
        Start(table, "alice");
        // A fixed text on the panel shows that the starting score is calculated: the first case
        // must replace this 20 with 15.
        Panel(0)->playerScore->text = "20";
        table.players[0].turnScore = c.turnScore;
        table.players[0].score = c.score;
        ui->OnTurnChanged(table, Turn(table, 2, "bob"));
        EXPECT_EQ(Panel(0)->playerScore->text, c.before);
        EXPECT_TRUE(Panel(0)->scoreAnimObj->activeSelf());
        EXPECT_EQ(Panel(0)->scoreAddOrRemoveText->text, c.change);
        // Waits slightly longer than the animation, as the new score replaces the old one only
        // when it ends.
        Seconds(PlayerUI::kScoreAnimSeconds + 0.1f);
        EXPECT_EQ(Panel(0)->playerScore->text, c.after);
        EXPECT_FALSE(Panel(0)->scoreAnimObj->activeSelf());
    }
}

TEST_F(GamePlayScreenTest, SkipAndLifeMarksFollowTheRecord) {
    Table table = TwoPlayers();
    Start(table, "alice");
    table.players[0].remainingSkips = 1;
    // The two rows count in opposite ways. One skip remaining lights one skip mark, while one
    // skipped turn takes one of three life marks away and leaves two.
    table.players[0].turnsSkipped = 1;
    ui->OnTurnChanged(table, Turn(table, 2, "bob"));
    const PlayerUI* p = Panel(0);
    EXPECT_EQ(p->remainingSkips->text, "1 Left");
    std::vector<bool> skips;
    std::vector<bool> lives;
    for (std::size_t i = 0; i < 3; ++i) {
        skips.push_back(p->remainingSkipsImages[i]->activeSelf());
        lives.push_back(p->totalLivesImages[i]->activeSelf());
    }
    EXPECT_EQ(skips, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(lives, (std::vector<bool>{true, true, false}));
}

TEST_F(GamePlayScreenTest, APlayerWhoLeftHasTheSeatDimmedForGood) {
    Table table = TwoPlayers();
    // It is Bob's turn when he leaves, so the panel has to give up a running turn animation and
    // not merely stay idle.
    Start(table, "bob");
    ASSERT_TRUE(HasTurn(Panel(2)));
    table.players[1].isLeftTable = true;
    ui->OnTurnChanged(table, Turn(table, 2, "alice"));
    const PlayerUI* bob = Panel(2);
    // A left seat ends in its own state, which HasTurn alone could not tell from an ordinary wait
    // for the next turn.
    EXPECT_TRUE(bob->activeAnim->IsInState("InActiveIdle"));
    EXPECT_TRUE(bob->deactivatedObj->activeSelf());
    EXPECT_EQ(bob->playerScore->text, " - ");
    EXPECT_FLOAT_EQ(bob->playerName->color.a, 0.5f);
    EXPECT_FLOAT_EQ(bob->playerImage->color.a, 0.5f);
    EXPECT_FALSE(bob->remainingSkipsImages[0]->activeSelf());
    // A later record of a left player changes nothing.
    table.players[1].score = 99;
    // Once the seat is marked as left, the new score of 99 must not replace the dash.
    ui->OnTurnChanged(table, Turn(table, 3, "alice"));
    EXPECT_EQ(bob->playerScore->text, " - ");
}

// Adds a board whose goal has a small animator of its own, and gives that board to every panel.
// The effect is then measured by how often the animator enters "Win".
class ClassicWinTest : public GamePlayScreenTest {
  protected:
    void SetUp() override {
        GamePlayScreenTest::SetUp();
        board = LudoBoardSceneBuilder::Build();
        auto* goal = Engine::GameObject::Create("Goal")->AddComponent<Engine::Animator>();
        goal->AddState("Idle");
        goal->AddState("Win", 0.1f, false);
        goal->AddTriggerTransition("", "Win", "WinAnimation");
        // Leaving "Win" again matters for the count: a second trigger would enter the state anew
        // and be noticed.
        goal->AddExitTransition("Win", "Idle");
        goal->stateChanged.AddListener([this](const std::string& state) { wins += state == "Win" ? 1 : 0; });
        board->goalAnimator = goal;
        for (PlayerUI* panel : ui->playerUIs) {
            panel->boardManager = board;
        }
        table = MakeTable({{"alice", "blue"}, {"bob", "red"}, {"carol", "green"}, {"dan", "yellow"}},
                          "classic_regular");
        // The match is at turn 5, so a record for turn 6 is the direct successor and one for turn
        // 9 is not.
        Start(table, "alice", 5);
    }
    // Delivers Bob's rank with the turn change, the way the screen receives it in play, then runs
    // three frames so that the animator can act on its trigger.
    void Record(int turnId, int bobsRank) {
        table.players[1].rank = bobsRank;
        ui->OnTurnChanged(table, Turn(table, turnId, "carol"));
        Tick(0.02f, 3);
    }
    BoardManager* board = nullptr;
    Table table;
    int wins = 0;
};

TEST_F(ClassicWinTest, TheWinEffectPlaysOnceWhenRankOneArrivesInTheNextTurn) {
    Record(6, 1);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(Panel(1)->deactivatedObj->activeSelf()) << "the finished overlay";
    EXPECT_TRUE(Panel(1)->rankText->gameObject().activeSelf());
    // The rank is repeated in the later records, and turns 7 and 8 follow without a gap, so only
    // the fact that the rank is no longer new keeps the effect from playing again.
    Record(7, 1);
    Record(8, 1);
    EXPECT_EQ(wins, 1);
}

TEST_F(ClassicWinTest, ARankOneRecordAfterAGapShowsTheRankWithoutTheEffect) {
    Record(9, 1);  // e.g. back from a reconnection: turns 6..8 were never seen
    // Turn 9 does not follow turn 5 directly, so the rank counts as old news; the overlay must
    // still appear.
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(Panel(1)->deactivatedObj->activeSelf());
}

TEST_F(ClassicWinTest, OnlyAFourPlayerClassicMatchHasTheEffect) {
    // Four players stay seated and only the definition says three, so the decision rests on the
    // definition. Otherwise this is the same record that plays the effect in the first test.
    table.gameDefinition.players = 3;
    Record(6, 1);
    EXPECT_EQ(wins, 0);
}

// ------------------------------------------------------------------ dice

TEST_F(GamePlayScreenTest, TheLocalRollRunsTheCompletionAndAnOpponentsRollOnlyShowsOnItsPanel) {
    Table table = TwoPlayers();
    Start(table, "alice");
    int completions = 0;
    DiceRolledBroadcastData roll;
    roll.activePlayer = "ALICE";
    roll.rolledNumber = 4;
    // The completion has run by the time the call returns, as the next line checks without playing
    // a frame.
    ui->OnDiceRolled(table, roll, [&completions] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ui->CanRoll());
    EXPECT_EQ(Panel(0)->diceImage->sprite, "Dice4");
    EXPECT_EQ(backend->Count("sfx_roll_dice"), 1);

    ui->OnTurnChanged(table, Turn(table, 2, "bob"));
    roll.activePlayer = "bob";
    roll.rolledNumber = 6;
    ui->OnDiceRolled(table, roll, [&completions] { ++completions; });
    // The opponent's panel shows the rolling picture for about one second. The checks at 0.9 s and
    // 1.1 s lie on either side of that moment.
    EXPECT_EQ(Panel(2)->diceImage->sprite, "DiceRoll");
    Seconds(0.9f);
    EXPECT_EQ(Panel(2)->diceImage->sprite, "DiceRoll");
    Seconds(0.2f);
    EXPECT_EQ(Panel(2)->diceImage->sprite, "Dice6");
    EXPECT_EQ(completions, 1) << "an opponent's roll never reaches the board";
}

TEST_F(GamePlayScreenTest, TheRollButtonTurnsItselfOffAndAsksForTheRoll) {
    Table table = TwoPlayers();
    Start(table, "alice");
    int rolls = 0;
    ui->onRollDice = [&rolls] { ++rolls; };
    // The first click switches the button off, so the second is refused and a quick double press
    // asks for one roll only.
    EXPECT_TRUE(ui->rollButton()->Click());
    EXPECT_FALSE(ui->rollButton()->Click());
    EXPECT_EQ(rolls, 1);
    EXPECT_EQ(ui->buttonAnimation->currentClip(), "ShineIdle");
}

// ------------------------------------------------------------------ network bars

TEST_F(GamePlayScreenTest, TheNetworkBarsClampTheStrengthAndShowExactlyOneBar) {
    struct Case {
        int strength;
        int bar;
    };
    // Values outside 0 to 4 move to the nearest end: -3 lights bar 0 and 9 lights bar 4. The order
    // also makes the bar change in both directions.
    for (const Case& c : {Case{-3, 0}, Case{9, 4}, Case{2, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.strength);
        ui->OnNetworkStrengthUpdated(c.strength);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(ui->networkIndicator->networkStrengthImages[static_cast<std::size_t>(i)]
                          ->gameObject()
                          .activeSelf(),
                      i == c.bar)
                << "bar " << i;
        }
    }
    // The value already shown: nothing is touched.
    ui->OnNetworkStrengthUpdated(4);
    // Bar 1 is lit by hand as a marker. The 7 below is clamped to 4, the value already shown, so
    // the update must return without touching the bars; a full refresh would switch the marker
    // off.
    ui->networkIndicator->networkStrengthImages[1]->gameObject().SetActive(true);
    ui->OnNetworkStrengthUpdated(7);
    EXPECT_TRUE(ui->networkIndicator->networkStrengthImages[1]->gameObject().activeSelf());
}

// ------------------------------------------------------------------ emojis

TEST_F(GamePlayScreenTest, AnEmojiShowsOnTheSendersPanelForThreeSeconds) {
    Table table = TwoPlayers();
    Start(table, "alice");
    // The sender's name is given in capitals and still has to find Bob's panel.
    ui->ShowEmoji(table, "BOB", "laugh");
    Engine::GameObject* shown = Panel(2)->shownEmoji();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parent(), Panel(2)->emojiPlace);
    // The shown object contains a child named after the emoji's id, which is how the tests
    // recognise which emoji is on display.
    EXPECT_NE(shown->FindChild("laugh"), nullptr);
    EXPECT_EQ(Panel(0)->shownEmoji(), nullptr);
    Seconds(2.8f);
    EXPECT_NE(Panel(2)->shownEmoji(), nullptr);
    Seconds(0.4f);
    EXPECT_EQ(Panel(2)->shownEmoji(), nullptr);
    EXPECT_TRUE(Panel(2)->emojiPlace->children().empty()) << "the copy is destroyed";

    // A second emoji replaces the one shown.
    ui->ShowEmoji(table, "bob", "cool");
    ui->ShowEmoji(table, "bob", "sad");
    // Both requests came without a frame between them. This one lets the replaced copy disappear
    // before the children are counted.
    Tick();
    ASSERT_EQ(Panel(2)->emojiPlace->children().size(), 1u);
    EXPECT_NE(Panel(2)->emojiPlace->children().front()->FindChild("sad"), nullptr);
}

TEST_F(GamePlayScreenTest, EmojisAreRefusedWithChatOffForUnknownIdsAndFromStrangers) {
    Table table = TwoPlayers();
    Start(table, "alice");
    ui->ShowEmoji(table, "bob", "rocket");
    ui->ShowEmoji(table, "mallory", "laugh");
    // Chat is switched off last. Done earlier, it would refuse the first two requests too and hide
    // whether an unknown id and an unknown sender are refused on their own.
    Common::BaseTable::config->SetChatOn(false);
    ui->ShowEmoji(table, "bob", "laugh");
    Tick();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Panel(i)->emojiPlace->children().empty()) << "panel " << i;
    }
}

// ------------------------------------------------------------------ pawn-choice popup

TEST_F(GamePlayScreenTest, ThePawnChoicePopupLaysOutItsButtonsAndReturnsTheChosenIndex) {
    struct Case {
        std::vector<int> scores;
        int columns;
        int press;
    };
    // The popup was built with the screen in SetUp and is reached through its static instance. It
    // serves all the cases, so each must leave it closed and ready to open again.
    UI::ScorePopUpManager* popup = UI::ScorePopUpManager::Instance();
    ASSERT_NE(popup, nullptr);
    // Two or three choices stand in one column, and four are arranged in two. Each case presses
    // its last button, so the index returned cannot be a mere default of zero.
    for (const Case& c : {Case{{6, 12}, 1, 1}, Case{{6, 12, 18}, 1, 2}, Case{{1, 2, 3, 4}, 2, 3}}) {
        SCOPED_TRACE(c.scores.size());
        std::vector<int> chosen;
        popup->ShowScorePopUp(c.scores, static_cast<int>(c.scores.size()), {500, 900, 0}, PawnType::red,
                              [&chosen](int index) { chosen.push_back(index); });
        ASSERT_TRUE(popup->IsOpen());
        EXPECT_FLOAT_EQ(popup->parentImage->color.a, 0.0f) << "hidden until laid out";
        // The layout takes frames to settle. The positions and the sprite are read only after
        // these two.
        Tick(0.02f, 2);
        EXPECT_FLOAT_EQ(popup->parentImage->color.a, 1.0f);
        EXPECT_EQ(popup->parentImage->sprite, "ui_choice_panel_red");
        ASSERT_EQ(popup->ButtonCount(), static_cast<int>(c.scores.size()));
        // Buttons in one column share the same centre, so the number of different x values is the
        // number of columns really laid out.
        std::set<float> xs;
        for (std::size_t i = 0; i < c.scores.size(); ++i) {
            Engine::GameObject* button = popup->ToastObjects[i];
            EXPECT_EQ(button->GetComponentInChildren<Engine::Text>()->text, std::to_string(c.scores[i]));
            xs.insert(button->GetComponent<Engine::RectTransform>()->ScreenRect().center().x);
        }
        EXPECT_EQ(static_cast<int>(xs.size()), c.columns);
        EXPECT_EQ(popup->GridColumns(), c.columns);
        // The bubble stands 50 px above the cell.
        EXPECT_NEAR(popup->rootParentPanelRect->ScreenRect().center().y, 950.0f, 1.0f);

        // The click has to report the button's index exactly once and then close the popup, which
        // also makes its object inactive.
        ASSERT_TRUE(
            popup->ToastObjects[static_cast<std::size_t>(c.press)]->GetComponent<Engine::Button>()->Click());
        EXPECT_EQ(chosen, std::vector<int>{c.press});
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_FALSE(popup->gameObject().activeSelf());
    }
}

TEST_F(GamePlayScreenTest, TheBoardsChoiceRequestsReachThePopup) {
    BoardManager* board = LudoBoardSceneBuilder::Build();
    // Fills the board's host callbacks, which the lines below call directly. The popup has to
    // exist by then, as it does after SetUp.
    LudoScreenSceneBuilder::ConnectBoard(*board);
    int chosen = -1;
    // Both scores are 6, so the answer has to identify the button by its index; the value could
    // not tell the two apart.
    board->host.showScorePopUp({300, 400, 0}, {6, 6}, 2, PawnType::blue,
                               [&chosen](int index) { chosen = index; });
    UI::ScorePopUpManager* popup = UI::ScorePopUpManager::Instance();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->ButtonCount(), 2);
    board->host.hideScorePopUp();
    EXPECT_FALSE(popup->IsOpen()) << "a turn change closes it without a choice";
    EXPECT_EQ(chosen, -1);
    // Hiding the popup ended the first request, so a choice needs a new one.
    board->host.showScorePopUp({300, 400, 0}, {6, 6}, 2, PawnType::blue,
                               [&chosen](int index) { chosen = index; });
    Tick(0.02f, 2);
    EXPECT_TRUE(popup->ClickButton(0));
    EXPECT_EQ(chosen, 0);
    EXPECT_FALSE(popup->ClickButton(0)) << "closed after the choice";
}

TEST_F(GamePlayScreenTest, ABubbleNearAnEdgeIsKeptOnScreen) {
    struct Case {
        Engine::Vector2 point;
        Engine::Vector2 expected;
    };
    // A bubble reaching 100 by 50 from its centre, with a margin of 10, may have its centre
    // between 110 and 970 across and 60 and 1860 up. So 1050 becomes 970, 20 becomes 60, and the
    // middle of the screen is left alone.
    const Engine::Vector2 half{100, 50};
    const Engine::Vector2 screen{1080, 1920};
    for (const Case& c : {Case{{1050, 1900}, {1080 - 110, 1920 - 60}}, Case{{30, 20}, {110, 60}},
                          Case{{540, 960}, {540, 960}}}) {
        const Engine::Vector2 at = UI::SelectPawn::KeepOnScreen(c.point, half, 10, screen);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.point.x;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.point.y;
    }
}

// ------------------------------------------------------------------ practice controls

TEST_F(GamePlayScreenTest, ThePracticeStateShowsTheSeatsAndTheClockWithTheControlsUnusable) {
    Table table = TwoPlayers();
    table.isPracticeTable = true;
    // A text is put on the line first, so that finding it hidden later shows that the practice
    // state removed it.
    ui->SetGameInfoText("LOADING...", false);
    ui->SetforPractice(table);
    EXPECT_EQ(Panel(0)->seatName(), "alice");
    EXPECT_EQ(Panel(2)->seatName(), "bob");
    EXPECT_FALSE(ui->infoTextShown());
    EXPECT_TRUE(ui->ScoreButton->activeSelf());
    EXPECT_FALSE(ui->scoreButton->interactable);
    // Asks about the whole chain of parents, because the chat button sits under a parent that is
    // switched on and off separately.
    EXPECT_TRUE(ui->ChatButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(ui->ChatButton->interactable);
    EXPECT_FALSE(ui->reportAnIssueButton->interactable);
    EXPECT_FALSE(ui->SettingsButton->gameObject().activeSelf());
    EXPECT_FALSE(ui->exitButton->gameObject().activeSelf());
    EXPECT_FALSE(ui->rewardSection->activeSelf());
    EXPECT_TRUE(ui->GameTimerPopup->activeSelf());
    // In practice the score button is visible but blocked, and has to be released separately;
    // DisableButtons blocks it again.
    ui->EnableScoreButton(true);
    EXPECT_TRUE(ui->scoreButton->interactable);
    ui->DisableButtons();
    EXPECT_FALSE(ui->scoreButton->interactable);
    ui->EnableUIcanvas(false);
    EXPECT_FALSE(ui->uiCanvas->activeSelf());
}

TEST_F(GamePlayScreenTest, OpeningASettingsPopupThroughItsButtonAndClosingOpenPopups) {
    // The buttons are off until enabled, and the click below has to be accepted for the popup to
    // open.
    ui->EnableButtons(true, "speed_regular");
    ASSERT_TRUE(ui->SettingsButton->Click());
    EXPECT_TRUE(ui->settingsPopup->isOpen);
    ui->CloseOpenedPopUps();
    EXPECT_FALSE(ui->settingsPopup->isOpen);
}

// ------------------------------------------------------------------ camera fit

TEST_F(GamePlayScreenTest, TheCameraFitsOnceTheScreenIsPortraitAndASecondHasPassed) {
    // The screen size is already taller than wide, so it is the reported orientation that holds
    // the fit back.
    Engine::Platform::screen().SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    auto* table = Engine::GameObject::Create("TableCamera")->AddComponent<Engine::Camera>();
    table->transform().SetPosition({0, 0, -10});
    auto* dice = Engine::GameObject::Create("DiceCamera")->AddComponent<Engine::Camera>();
    dice->transform().SetPosition({0, 0, -4});
    auto* background = Engine::GameObject::Create("Background")->AddComponent<Engine::SpriteRenderer>();
    background->size = {10, 16};
    auto* fit = Engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    fit->tableCamera = table;
    fit->diceCamera = dice;
    fit->background = background;
    fit->requiredCameraWidth = 6.0f;
    // These two seconds in landscape must not count towards the one-second wait, which starts with
    // portrait. The check at 0.8 s after the turn would fail if they did.
    Seconds(2.0f);
    EXPECT_FALSE(fit->fitted()) << "waits for portrait";
    Engine::Platform::screen().SetOrientation(Engine::ScreenOrientation::Portrait);
    Seconds(0.8f);
    EXPECT_FALSE(fit->fitted()) << "and one second more";
    Seconds(0.4f);
    ASSERT_TRUE(fit->fitted());
    // 6 x 1920 / 1080 is about 10.67. The camera shows twice that height, 21.33, so a background
    // 16 high is scaled by about 1.33, and the dice camera gets six times the size, 64.
    const float size = 6.0f * 1920.0f / 1080.0f;  // above the 9.6 floor
    EXPECT_NEAR(table->orthographicSize, size, 1e-3f);
    EXPECT_NEAR(background->transform().localScale.y, 2.0f * size / 16.0f, 1e-3f);
    EXPECT_NEAR(dice->fieldOfView, 6.0f * size, 1e-2f);

    // 4 x 1920 / 1080 is about 7.11, less than 9.6, so the floor decides. Calling Fit directly
    // skips the wait for orientation and time.
    fit->requiredCameraWidth = 4.0f;
    fit->Fit();
    EXPECT_NEAR(table->orthographicSize, 9.6f, 1e-4f) << "never below the floor";
}

}  // namespace
}  // namespace Korvell::Games::Ludo
