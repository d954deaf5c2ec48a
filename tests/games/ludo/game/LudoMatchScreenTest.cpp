// Whole Ludo matches in one process: the development server on its own thread with
// server-side bots filling the table, and the table scene built as the launcher builds it, whose
// seat is played by LudoBot. Engine frames are pumped until the host receives the
// result record; every frame the table screen's model is sampled (info line, panels,
// roll button, match clock, popups) and checked against what the player must see.
// One protocol second is kSecondMs of real time on both sides (the server's time
// scale and the client's session timers), so the match takes a few seconds.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "common/config/EnvironmentConfig.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/launch/Launcher.h"
#include "common/overlay/OverlayMessage.h"
#include "common/popups/EmojiPopupBox.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PriceInfoPopupBox.h"
#include "common/popups/QuitPopupBox.h"
#include "common/popups/SettingsPopupBox.h"
#include "devserver/server/ServerOptions.h"
#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"
#include "games/support/InProcessMatch.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/game/LudoTableScene.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/LudoLauncher.h"
#include "games/ludo/launcher/SceneLight.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/ui/screen/LudoGameConstants.h"
#include "games/ludo/ui/screen/PlayerUI.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Configuration::BuildConfig;
using Common::Configuration::BuildEnv;
using Common::Configuration::EnvironmentConfig;
using C = LudoGameConstants;

constexpr int kSecondMs = 25;  // real milliseconds per protocol second
constexpr int kStartSeconds = 3;
constexpr int kGameSeconds = 150;  // the speed match clock: "02 : 30" at the start
constexpr const char* kPlayer = "alice";
// Seconds left on the match clock when the player opens the settings (shorter than a
// turn, so the blocked board costs at most one move).
constexpr int kSettingsBeforeEnd = 10;

// One shape of match: the table size and how many server bots fill it.
struct MatchShape {
    const char* name;
    int players;
    int bots;
    float winAmount;
    float runnerUpAmount;
    bool idleSeat = false;  // the local bot only confirms popups and never rolls
};
void PrintTo(const MatchShape& shape, std::ostream* out) {
    *out << shape.name;
}

// What one panel shows in one frame.
struct PanelView {
    bool shown = false;
    bool turnLook = false;
    std::string name;
    std::string score;
    bool timerShown = false;
    std::string turnTimer;  // "" while the panel's timer text is hidden
};

// What the screen shows in one frame.
struct ScreenView {
    std::string info;  // "" while the line is hidden
    bool canRoll = false;
    bool clockShown = false;
    std::string clock;
    bool settingsOpen = false;
    std::string popup;     // "title|message|button" of the open generic popup, "" when none
    std::string ownSkips;  // the local panel's skips text
    std::array<PanelView, 4> panels;
    bool AnyTurnLook() const {
        return std::any_of(panels.begin(), panels.end(), [](const PanelView& p) { return p.turnLook; });
    }
};

std::string Join(const std::vector<int>& values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Seconds of a match clock text "MM : SS"; -1 for any other form.
int ClockSeconds(const std::string& text) {
    static const std::regex form(R"(^(\d\d) : (\d\d)$)");
    std::smatch m;
    if (!std::regex_match(text, m, form))
        return -1;
    const int seconds = std::stoi(m[2]);
    return seconds < 60 ? std::stoi(m[1]) * 60 + seconds : -1;
}

class LudoMatchScreenTest : public Engine::Testing::EngineFixture,
                            public ::testing::WithParamInterface<MatchShape> {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartServer();
        if (HasFatalFailure())
            return;
        BuildLudoScene();
    }

    void TearDown() override {
        ApplicationContainer::Instance().ClearGameData();
        match.Stop();
        Tick();
        Common::NativePlatformCommunicator::Reset();
        EnvironmentConfig::ResetActive();
        LudoEnvConfig::ResetActive();
        Common::Launcher::DATA.clear();
        EngineFixture::TearDown();
    }

    void StartServer() {
        DevServer::ServerOptions options;
        options.seed = 5;
        options.bots = GetParam().bots;
        options.startTime = kStartSeconds;
        options.gameTime = kGameSeconds;
        options.turnTime = 40;     // room for the local die and pawn walk in frame time
        options.moveAckWait = 20;  // likewise for the acknowledgement
        options.botDelay = 1;
        std::string error;
        ASSERT_TRUE(match.Start(options, &error)) << error;
    }

    // The Ludo scene as a launch builds it: the launcher with its environment entry for
    // the running server, the overlay, and the table with the bot on the local seat.
    void BuildLudoScene() {
        const std::string base = match.Base();
        EnvironmentConfig::ActiveConfig = BuildConfig{BuildEnv::dev};
        Engine::GameObject* overlay = &Common::OverlayMessage::CreateInScene()->gameObject();
        overlay->SetActive(false);
        Engine::GameObject* root = Engine::GameObject::Create("LudoLauncher");
        auto* env = root->AddComponent<LudoEnvConfig>();
        env->assetBundleVersion = 1.0f;
        env->configs = {{BuildEnv::dev, "http://" + base + "/api/", "ws://" + base + "/ludo", "",
                         "http://" + base + "/report/"}};
        launcher = root->AddComponent<LudoLauncher>();
        launcher->environmentConfig = env;
        launcher->lightSource = Engine::GameObject::Create("Light")->AddComponent<SceneLight>();
        launcher->Overlaymessages = overlay;
        LudoTableScene::Options table;
        table.bot = true;
        table.botDelaySeconds = 0.3f;
        table.botSeed = 3;
        table.botIdle = GetParam().idleSeat;
        LudoTableScene::Build(*launcher, table);
        manager = LudoGameManager::Instance();
        ASSERT_NE(manager, nullptr);
        ui = manager->uiManager;
        ASSERT_NE(ui, nullptr);
        const MatchShape& shape = GetParam();
        Common::Launcher::DATA =
            std::string(R"({"auth_token":"tok-match","user_id":"u-1","player_name":")") + kPlayer +
            R"(","game_id":"M-)" + shape.name +
            R"(","game_type":"speed","game_variant":"regular","game_name":"ludo","is_real":true,)"
            R"("appID":"1","poolID":"p1","bet_amount":1,"winning_amount":)" +
            Number(shape.winAmount) + R"(,"runnerup_amount":)" + Number(shape.runnerUpAmount) +
            R"(,"asset_bundle_version":1.0,"player_count":)" + std::to_string(shape.players) +
            R"(,"number_of_winners":1,"device_id":"d-1"})";
    }

    ScreenView Sample() const {
        ScreenView v;
        v.info = ui->infoText();
        v.canRoll = ui->CanRoll();
        v.clockShown = ui->GameTimerPopup != nullptr && ui->GameTimerPopup->activeInHierarchy();
        v.clock = ui->GameTimerText != nullptr ? ui->GameTimerText->text : "";
        v.settingsOpen = ui->settingsPopup->isOpen && ui->settingsPopup->gameObject().activeInHierarchy();
        if (const UI::LudoGenericPopup* popup = manager->GenericPopup();
            popup != nullptr && popup->gameObject().activeInHierarchy())
            v.popup = popup->title->text + "|" + popup->message->text + "|" + popup->yesButtonTitle->text;
        v.ownSkips = ui->playerUIs[0]->remainingSkips->text;
        for (std::size_t i = 0; i < 4; ++i) {
            const PlayerUI* p = ui->playerUIs[i];
            v.panels[i].shown = p->gameObject().activeInHierarchy();
            v.panels[i].turnLook = p->activeAnim->IsInState("ActiveAnim");
            v.panels[i].name = p->playerName->text;
            v.panels[i].score = p->playerScore->text;
            v.panels[i].timerShown = p->timerTextObj != nullptr && p->timerTextObj->activeInHierarchy();
            if (v.panels[i].timerShown)
                v.panels[i].turnTimer = p->turnTimerText->text;
        }
        return v;
    }

    std::optional<boost::json::object> Result() const { return match.RecordOfType("result"); }

    // Pumps frames (0.05 s of frame time each, a millisecond of real time between them
    // for the socket and timer threads) until the host receives a record of `endType`
    // ("result" or "closeClient"), sampling the screen after every frame. Bounded by
    // real time.
    void PlayMatch(const std::string& endType = "result") {
        match.PumpUntilRecord(endType, 20, [&] {
            views.push_back(Sample());
            if (resultShownAt == 0 && match.StatusEvent("GAME_RESULT"))
                resultShownAt = views.size() - 1;
            // In the match's last seconds the player opens the settings; the result
            // must close it.
            turnSeen = turnSeen || views.back().AnyTurnLook();
            const int left = ClockSeconds(views.back().clock);
            if (!GetParam().idleSeat && turnSeen && !settingsOpenedByPlayer && views.back().clockShown &&
                left >= 0 && left <= kSettingsBeforeEnd) {
                settingsOpenedByPlayer = ui->SettingsButton->Click() && ui->settingsPopup->isOpen;
                settingsOpenedAt = views.size();
            }
            if (seats.empty())
                if (const std::shared_ptr<Table> live = Live();
                    live != nullptr && live->seats.size() == static_cast<std::size_t>(GetParam().players))
                    seats = live->seats;
        });
        ASSERT_TRUE(match.RecordOfType(endType).has_value())
            << "no " << endType << " within the bound; last info line: \""
            << (views.empty() ? "" : views.back().info) << "\"";
    }

    // The consecutive distinct non-empty values of one field of the views.
    template <typename Field>
    std::vector<std::string> Distinct(Field field) const {
        std::vector<std::string> out;
        for (const auto& v : views)
            if (const std::string& value = field(v); !value.empty() && (out.empty() || out.back() != value))
                out.push_back(value);
        return out;
    }
    // The consecutive distinct texts of the info line while shown.
    std::vector<std::string> InfoLines() const {
        return Distinct([](const ScreenView& v) -> const std::string& { return v.info; });
    }

    // The panel a seat's colour puts it on, for the local player's colour.
    std::size_t PanelOfSeat(const Seat& seat) const {
        const auto self =
            std::find_if(seats.begin(), seats.end(), [](const Seat& s) { return s.playerName == kPlayer; });
        return static_cast<std::size_t>(
            GamePlayUIManager::GetOffsetIndex(seat.pawnType(), static_cast<int>(self->pawnType())));
    }

    std::shared_ptr<Table> Live() const {
        return ApplicationContainer::Instance().GetTable(manager->tableName());
    }

    Testing::InProcessMatch match{kSecondMs};
    std::vector<ScreenView> views;
    std::vector<Seat> seats;  // as the seats message gave them
    bool turnSeen = false;
    bool settingsOpenedByPlayer = false;
    std::size_t settingsOpenedAt = 0;  // the view after which the settings were opened
    std::size_t resultShownAt = 0;     // the first view after the result message
    LudoLauncher* launcher = nullptr;
    LudoGameManager* manager = nullptr;
    GamePlayUIManager* ui = nullptr;
};

TEST_P(LudoMatchScreenTest, TheScreenShowsEveryStepOfABotMatchUntilTheResult) {
    const MatchShape& shape = GetParam();
    ASSERT_NO_FATAL_FAILURE(PlayMatch());
    ASSERT_EQ(seats.size(), static_cast<std::size_t>(shape.players)) << "the seats never reached the table";
    ASSERT_EQ(
        std::count_if(seats.begin(), seats.end(), [](const Seat& s) { return s.playerName == kPlayer; }), 1);

    // Where each seat must sit; panel 0 is the local player's.
    std::array<std::string, 4> nameOnPanel{};
    for (const Seat& seat : seats) {
        const std::size_t panel = PanelOfSeat(seat);
        ASSERT_LT(panel, 4u);
        EXPECT_TRUE(nameOnPanel[panel].empty()) << "two seats on panel " << panel;
        nameOnPanel[panel] = seat.playerName;
    }
    ASSERT_EQ(nameOnPanel[0], kPlayer);

    std::size_t firstTurnView = views.size();
    for (std::size_t i = 0; i < views.size() && firstTurnView == views.size(); ++i)
        if (views[i].AnyTurnLook())
            firstTurnView = i;
    ASSERT_LT(firstTurnView, views.size()) << "no turn was ever shown";

    // ---- before the start: only the waiting and countdown texts, formed exactly; the
    // local panel alone, with the name and "00"
    const std::regex waiting(std::string("^") + C::WAIT_FOR_OPPONENT_TO_JOIN + R"( \d+ seconds$)");
    const std::regex starting(std::string("^") + C::GAME_STARTING_IN + R"( (\d+) Seconds\.$)");
    std::vector<int> countdown;
    std::size_t lastCountdownView = 0;
    bool localPanelAlone = false;
    for (std::size_t i = 0; i < firstTurnView; ++i) {
        const ScreenView& v = views[i];
        std::smatch m;
        if (std::regex_match(v.info, m, starting)) {
            if (countdown.empty() || countdown.back() != std::stoi(m[1]))
                countdown.push_back(std::stoi(m[1]));
            lastCountdownView = i;
        } else {
            EXPECT_TRUE(v.info.empty() || v.info == C::LOADING || std::regex_match(v.info, waiting))
                << "frame " << i << " before the start: \"" << v.info << "\"";
        }
        EXPECT_FALSE(v.canRoll) << "frame " << i << ": the roll button is usable before the first turn";
        if (v.panels[0].shown && v.panels[0].name == kPlayer && v.panels[0].score == "00" &&
            std::none_of(v.panels.begin() + 1, v.panels.end(), [](const PanelView& p) { return p.shown; }))
            localPanelAlone = true;
    }
    EXPECT_TRUE(localPanelAlone) << "the local seat was never shown on its own before the start";
    ASSERT_FALSE(countdown.empty()) << "the start countdown was never shown";
    EXPECT_LE(countdown.front(), kStartSeconds);
    EXPECT_TRUE(std::is_sorted(countdown.rbegin(), countdown.rend())) << "the countdown went up";
    for (std::size_t i = 0; i <= lastCountdownView; ++i)
        for (std::size_t p = 1; p < 4; ++p)
            EXPECT_FALSE(views[i].panels[p].shown)
                << "an opponent's panel " << p << " shown before the start";

    // ---- the prize banner of the table size
    EXPECT_TRUE(ui->rewardSection->activeInHierarchy());
    EXPECT_EQ(ui->winnerTextLabel->text, "\u20b9" + Number(shape.winAmount));
    EXPECT_EQ(ui->runnerUpParent->activeSelf(), shape.players >= 3);
    EXPECT_EQ(ui->infoBox4mem->activeSelf(), shape.players >= 3);
    EXPECT_EQ(ui->infoBox2mem->activeSelf(), shape.players == 2);
    if (shape.players >= 3) {
        EXPECT_EQ(ui->runnerTextLabel->text, "\u20b9" + Number(shape.runnerUpAmount));
    }
    EXPECT_EQ(ui->WinnerAmountText->text, Number(shape.winAmount + shape.runnerUpAmount));

    // ---- the start: every seat on the panel its colour puts it on, scores "00"
    const ScreenView& started = views[firstTurnView];
    for (std::size_t p = 0; p < 4; ++p) {
        SCOPED_TRACE("panel " + std::to_string(p));
        EXPECT_EQ(started.panels[p].shown, !nameOnPanel[p].empty());
        if (!nameOnPanel[p].empty()) {
            EXPECT_EQ(started.panels[p].name, nameOnPanel[p]);
            EXPECT_EQ(started.panels[p].score, "00");
        }
    }

    // ---- every frame of the match: one turn look at a time, the roll button usable
    // only on the local turn (and at some point of each), the clock, the scores and the
    // turn timers in their two-digit forms
    // At least two digits: "07", "76", "127".
    const std::regex twoDigits(R"(^(\d\d|[1-9]\d{2,})$)");
    int opponentTurnFrames = 0;
    int localTurns = 0;
    bool rollUsableThisTurn = false;
    std::vector<int> clock;
    for (std::size_t i = firstTurnView; i < views.size(); ++i) {
        const ScreenView& v = views[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        const auto looks =
            std::count_if(v.panels.begin(), v.panels.end(), [](const PanelView& p) { return p.turnLook; });
        EXPECT_LE(looks, 1) << "two panels with the turn look";
        const bool local = v.panels[0].turnLook;
        if (v.canRoll) {
            EXPECT_TRUE(local) << "the roll button is usable outside the local turn";
        }
        if (!local && looks > 0) {
            EXPECT_FALSE(v.canRoll);
            ++opponentTurnFrames;
        }
        const bool localTurnEnds = i > firstTurnView && views[i - 1].panels[0].turnLook && !local;
        if (localTurnEnds) {
            ++localTurns;
            EXPECT_TRUE(rollUsableThisTurn) << "a local turn in which the roll button never became usable";
            rollUsableThisTurn = false;
        }
        rollUsableThisTurn = rollUsableThisTurn || v.canRoll;
        for (std::size_t p = 0; p < 4; ++p) {
            if (nameOnPanel[p].empty()) {
                EXPECT_FALSE(v.panels[p].shown) << "panel " << p << " has no seat";
                continue;
            }
            EXPECT_EQ(v.panels[p].name, nameOnPanel[p]);
            EXPECT_EQ(v.panels[p].timerShown, v.panels[p].turnLook)
                << "panel " << p << ": the turn timer shows without the turn, or the reverse";
            EXPECT_TRUE(std::regex_match(v.panels[p].score, twoDigits))
                << "panel " << p << " score \"" << v.panels[p].score << "\"";
            if (!v.panels[p].turnTimer.empty()) {
                EXPECT_TRUE(std::regex_match(v.panels[p].turnTimer, twoDigits))
                    << "panel " << p << " turn timer \"" << v.panels[p].turnTimer << "\"";
            }
        }
        if (v.clockShown) {
            const int seconds = ClockSeconds(v.clock);
            EXPECT_GE(seconds, 0) << "clock \"" << v.clock << "\"";
            if (clock.empty() || clock.back() != seconds)
                clock.push_back(seconds);
        }
        EXPECT_FALSE(v.info == C::LOADING || std::regex_match(v.info, waiting) ||
                     std::regex_match(v.info, starting))
            << "\"" << v.info << "\" after the start";
    }
    EXPECT_GT(localTurns, 0) << "the local player never had a whole turn";
    EXPECT_GT(opponentTurnFrames, 0) << "no opponent ever had the turn";
    ASSERT_GE(clock.size(), 2u) << "the match clock did not run";
    EXPECT_LE(clock.front(), kGameSeconds);
    EXPECT_GE(clock.front(), kGameSeconds - 5) << "the clock did not start from the match time";
    // Each turn change restarts the clock from the server's own remaining time (a
    // truncated float), which may put it back by a second; it never runs up further.
    for (std::size_t i = 1; i < clock.size(); ++i)
        EXPECT_LE(clock[i] - clock[i - 1], 2) << "the match clock went up: " << Join(clock);
    EXPECT_LT(clock.back(), kGameSeconds / 2) << "the match clock did not run down: " << Join(clock);

    // ---- the result: the record names the winner, the screen agrees and is closed
    Tick();
    const ScreenView end = Sample();
    EXPECT_FALSE(end.canRoll);
    ASSERT_TRUE(settingsOpenedByPlayer) << "the settings button did not open its popup near the end";
    ASSERT_GT(resultShownAt, settingsOpenedAt) << "the result came before the settings were opened";
    for (std::size_t i = settingsOpenedAt; i < resultShownAt; ++i)
        EXPECT_TRUE(views[i].settingsOpen) << "frame " << i << ": the settings closed before the result";
    EXPECT_FALSE(views[resultShownAt].settingsOpen) << "the result left the settings open";
    EXPECT_FALSE(views[resultShownAt].canRoll);
    EXPECT_FALSE(ui->settingsPopup->isOpen) << "the result left the settings open";
    EXPECT_FALSE(ui->settingsPopup->gameObject().activeInHierarchy());
    EXPECT_FALSE(ui->emojiPopup->isOpen);
    EXPECT_FALSE(ui->priceInfoPopup->gameObject().activeInHierarchy());
    EXPECT_FALSE(ui->quitPopup->gameObject().activeInHierarchy());
    EXPECT_FALSE(manager->IsPopupOpen());
    EXPECT_FALSE(ui->reportAnIssueButton->interactable) << "the report button stays usable after the result";

    const auto result = Result();
    ASSERT_TRUE(result.has_value());
    const boost::json::object& resultData = result->at("data").as_object();
    EXPECT_EQ(resultData.at("game_id").as_string(), std::string("M-") + shape.name);
    EXPECT_EQ(resultData.at("players").as_int64(), shape.players);
    const auto& users = resultData.at("users").as_array();
    ASSERT_EQ(users.size(), static_cast<std::size_t>(shape.players));
    std::string rankOne;
    for (const auto& u : users) {
        const auto& user = u.as_object();
        const std::string name = user.at("name").as_string().c_str();
        const std::string status = user.at("status").as_string().c_str();
        const std::string rank = user.at("rank").as_string().c_str();
        SCOPED_TRACE(name);
        if (rank == "1") {
            EXPECT_TRUE(rankOne.empty()) << "two players of rank 1";
            rankOne = name;
            EXPECT_EQ(status, "W");
        } else if (rank != "2") {
            EXPECT_EQ(status, "L");
        }
        const auto panel = std::find(nameOnPanel.begin(), nameOnPanel.end(), name);
        ASSERT_NE(panel, nameOnPanel.end()) << "a result user without a seat";
        const PanelView& shown = end.panels[static_cast<std::size_t>(panel - nameOnPanel.begin())];
        char score[16];
        std::snprintf(score, sizeof score, "%02d",
                      std::stoi(std::string(user.at("score").as_string().c_str())));
        EXPECT_EQ(shown.score, score) << "the panel disagrees with the result";
    }
    ASSERT_FALSE(rankOne.empty()) << "no winner in the result";
    const std::vector<std::string> lines = InfoLines();
    if (rankOne == kPlayer) {
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "You won!") << "the winner's own result message";
    }
    EXPECT_TRUE(match.StatusEvent("GAME_RESULT").has_value());
}

// A local seat that never rolls: each missed turn is named on the info line and
// counted down on the panel, the third one disqualifies with the popup, whose
// "Okay" hands the close request to the host.
class LudoIdleSeatScreenTest : public LudoMatchScreenTest {};

TEST_P(LudoIdleSeatScreenTest, MissedTurnsAreShownAndTheThirdDisqualifiesWithThePopup) {
    ASSERT_NO_FATAL_FAILURE(PlayMatch("closeClient"));
    const auto close = match.RecordOfType("closeClient");
    ASSERT_TRUE(close.has_value());
    EXPECT_EQ(close->at("data").as_object().at("event_properties").as_object().at("message").as_string(), "Disqualified");

    const std::vector<std::string> lines = InfoLines();
    const auto missed = [&lines](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text);
    };
    const std::string out = "You missed 3 turns and are out of the game.";
    EXPECT_LT(missed("You missed a turn. 2 left."), missed("You missed a turn. 1 left."));
    EXPECT_LT(missed("You missed a turn. 1 left."), missed(out));
    EXPECT_NE(missed(out), lines.end()) << "the disqualification is not on the info line";

    EXPECT_EQ(Distinct([](const ScreenView& v) -> const std::string& { return v.ownSkips; }),
              (std::vector<std::string>{"3 Left", "2 Left", "1 Left"}))
        << "the disqualifying turn change must not reach the panel";
    EXPECT_EQ(Distinct([](const ScreenView& v) -> const std::string& { return v.popup; }),
              std::vector<std::string>{"Disqualified!!|" + out + "|Okay"});

    // The roll button was offered on each of the three turns. The disqualifying turn
    // change is not applied to the screen, so the third turn's button may stay usable
    // under the popup until the result or the close; never uncovered.
    std::size_t popupAt = views.size();
    int offeredTurns = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (!views[i].popup.empty() && popupAt == views.size())
            popupAt = i;
        if (views[i].canRoll && (i == 0 || !views[i - 1].canRoll))
            ++offeredTurns;
        if (i >= popupAt && views[i].canRoll) {
            EXPECT_FALSE(views[i].popup.empty())
                << "frame " << i << ": the roll button is usable after the disqualification";
        }
        if (views[i].canRoll) {
            EXPECT_TRUE(views[i].panels[0].turnLook) << "frame " << i;
        }
    }
    EXPECT_EQ(offeredTurns, 3);
    EXPECT_LT(popupAt, views.size()) << "the disqualification popup never showed";
}

INSTANTIATE_TEST_SUITE_P(IdleSeat, LudoIdleSeatScreenTest,
                         ::testing::Values(MatchShape{"idleSeat", 2, 1, 3.0f, 0.0f, true}),
                         [](const auto& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(Tables, LudoMatchScreenTest,
                         ::testing::Values(MatchShape{"twoPlayers", 2, 1, 3.0f, 0.0f},
                                           MatchShape{"fourPlayers", 4, 3, 5.0f, 2.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Korvell::Games::Ludo
