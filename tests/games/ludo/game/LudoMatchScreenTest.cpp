// A whole Ludo match in one process: the development server on its own thread with
// one server-side bot, and the table scene built as the launcher builds it, whose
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
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "common/config/EnvironmentConfig.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/launch/Launcher.h"
#include "common/overlay/OverlayMessage.h"
#include "devserver/server/DevServer.h"
#include "devserver/server/ServerOptions.h"
#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"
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
#include "games/ludo/ui/popups/EmojiPopupBox.h"
#include "games/ludo/ui/popups/PriceInfoPopupBox.h"
#include "games/ludo/ui/popups/QuitPopupBox.h"
#include "games/ludo/ui/popups/SettingsPopupBox.h"
#include "games/ludo/ui/screen/LudoGameConstants.h"
#include "games/ludo/ui/screen/PlayerUI.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Configuration::BuildConfig;
using Common::Configuration::BuildEnv;
using Common::Configuration::EnvironmentConfig;
using C = LudoGameConstants;

constexpr int kSecondMs = 20;  // real milliseconds per protocol second
constexpr int kStartSeconds = 3;
constexpr int kGameSeconds = 150;  // the speed match clock: "02 : 30" at the start
constexpr const char* kPlayer = "alice";

struct HostRecord {
    std::string type;
    std::string eventName;
    boost::json::object data;
};

// What one panel shows in one frame.
struct PanelView {
    bool shown = false;
    bool turnLook = false;
    std::string name;
    std::string score;
    bool operator==(const PanelView&) const = default;
};

// What the screen shows in one frame.
struct ScreenView {
    std::string info;  // "" while the line is hidden
    bool canRoll = false;
    bool clockShown = false;
    std::string clock;
    std::array<PanelView, 4> panels;
};

std::string Join(const std::vector<int>& values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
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

class LudoMatchScreenTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Session::SessionTiming::SetSecondMs(kSecondMs);
        StartServer();
        if (HasFatalFailure())
            return;
        Common::NativePlatformCommunicator::SetRecordObserver([this](const std::string& json, bool) {
            const auto value = boost::json::parse(json).as_object();
            HostRecord r;
            r.type = value.at("type").as_string().c_str();
            r.data = value.at("data").as_object();
            if (const auto* name = r.data.if_contains("event_name"))
                r.eventName = name->as_string().c_str();
            records.push_back(std::move(r));
        });
        BuildLudoScene();
    }

    void TearDown() override {
        Common::NativePlatformCommunicator::SetRecordObserver(nullptr);
        ApplicationContainer::Instance().ClearGameData();
        if (server) {
            server->Stop();
            serverThread.join();
        }
        Tick();
        Common::NativePlatformCommunicator::Reset();
        EnvironmentConfig::ResetActive();
        LudoEnvConfig::ResetActive();
        Common::Launcher::DATA.clear();
        Session::SessionTiming::SetSecondMs(1000);
        EngineFixture::TearDown();
    }

    void StartServer() {
        DevServer::ServerOptions options;
        options.port = 0;
        options.quiet = true;
        options.seed = 5;
        options.bots = 1;
        options.timeScale = kSecondMs / 1000.0;
        options.startTime = kStartSeconds;
        options.gameTime = kGameSeconds;
        options.turnTime = 40;     // room for the local die and pawn walk in frame time
        options.moveAckWait = 20;  // likewise for the acknowledgement
        options.botDelay = 1;
        server = std::make_unique<DevServer::DevServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        serverThread = std::thread([this] { server->Run(); });
    }

    // The Ludo scene as a launch builds it: the launcher with its environment entry for
    // the running server, the overlay, and the table with the bot on the local seat.
    void BuildLudoScene() {
        const std::string base = "127.0.0.1:" + std::to_string(server->Port());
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
        LudoTableScene::Build(*launcher, table);
        manager = LudoGameManager::Instance();
        ASSERT_NE(manager, nullptr);
        ui = manager->uiManager;
        ASSERT_NE(ui, nullptr);
        Common::Launcher::DATA =
            std::string(R"({"auth_token":"tok-match","user_id":"u-1","player_name":")") + kPlayer +
            R"(","game_id":"M-1","game_type":"speed","game_variant":"regular","game_name":"ludo",)"
            R"("is_real":true,"appID":"1","poolID":"p1","bet_amount":1,"winning_amount":3,)"
            R"("asset_bundle_version":1.0,"player_count":2,"number_of_winners":1,"device_id":"d-1"})";
    }

    ScreenView Sample() const {
        ScreenView v;
        v.info = ui->infoText();
        v.canRoll = ui->CanRoll();
        v.clockShown = ui->GameTimerPopup != nullptr && ui->GameTimerPopup->activeInHierarchy();
        v.clock = ui->GameTimerText != nullptr ? ui->GameTimerText->text : "";
        for (std::size_t i = 0; i < 4; ++i) {
            const PlayerUI* p = ui->playerUIs[i];
            v.panels[i].shown = p->gameObject().activeInHierarchy();
            v.panels[i].turnLook = p->activeAnim->IsInState("ActiveAnim");
            v.panels[i].name = p->playerName->text;
            v.panels[i].score = p->playerScore->text;
        }
        return v;
    }

    const HostRecord* Result() const {
        for (const auto& r : records)
            if (r.type == "result")
                return &r;
        return nullptr;
    }

    // Pumps frames (0.05 s of frame time each, a millisecond of real time between them
    // for the socket and timer threads) until the result reaches the host, sampling
    // the screen after every frame. Bounded by real time.
    void PlayMatch() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Result() == nullptr && std::chrono::steady_clock::now() < deadline) {
            Tick(0.05f);
            views.push_back(Sample());
            // In the match's last seconds the player opens the settings; the result
            // must close it.
            const int left = ClockSeconds(views.back().clock);
            if (!settingsOpenedByPlayer && views.back().clockShown && left >= 0 && left <= 3) {
                settingsOpenedByPlayer = ui->SettingsButton->Click() && ui->settingsPopup->isOpen;
            }
            if (seats.empty())
                if (const std::shared_ptr<Table> live = Live(); live != nullptr && live->seats.size() == 2)
                    seats = live->seats;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_NE(Result(), nullptr) << "no result within the bound; last info line: \""
                                     << (views.empty() ? "" : views.back().info) << "\"";
    }

    // The consecutive distinct texts of the info line while shown.
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> out;
        for (const auto& v : views)
            if (!v.info.empty() && (out.empty() || out.back() != v.info))
                out.push_back(v.info);
        return out;
    }

    std::shared_ptr<Table> Live() const {
        return ApplicationContainer::Instance().GetTable(manager->tableName());
    }

    std::unique_ptr<DevServer::DevServer> server;
    std::thread serverThread;
    std::vector<HostRecord> records;
    std::vector<ScreenView> views;
    std::vector<Seat> seats;  // as the seats message gave them
    bool settingsOpenedByPlayer = false;
    LudoLauncher* launcher = nullptr;
    LudoGameManager* manager = nullptr;
    GamePlayUIManager* ui = nullptr;
};

TEST_F(LudoMatchScreenTest, TheScreenShowsEveryStepOfABotMatchUntilTheResult) {
    ASSERT_NO_FATAL_FAILURE(PlayMatch());

    // ---- before the start: the waiting and countdown texts, formed exactly
    const std::vector<std::string> lines = InfoLines();
    const std::regex waiting(std::string("^") + C::WAIT_FOR_OPPONENT_TO_JOIN + R"( \d+ seconds$)");
    const std::regex starting(std::string("^") + C::GAME_STARTING_IN + R"( (\d+) Seconds\.$)");
    std::vector<int> countdown;
    std::size_t firstTurnView = views.size();
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (std::any_of(views[i].panels.begin(), views[i].panels.end(),
                        [](const PanelView& p) { return p.turnLook; })) {
            firstTurnView = i;
            break;
        }
    }
    ASSERT_LT(firstTurnView, views.size()) << "no turn was ever shown";
    std::vector<std::string> before;
    for (std::size_t i = 0; i < firstTurnView; ++i)
        if (!views[i].info.empty() && (before.empty() || before.back() != views[i].info))
            before.push_back(views[i].info);
    for (const std::string& line : before) {
        std::smatch m;
        if (std::regex_match(line, m, starting)) {
            countdown.push_back(std::stoi(m[1]));
            continue;
        }
        EXPECT_TRUE(line == C::LOADING || std::regex_match(line, waiting))
            << "before the start: \"" << line << "\"";
    }
    ASSERT_FALSE(countdown.empty()) << "the start countdown was never shown";
    EXPECT_LE(countdown.front(), kStartSeconds);
    EXPECT_TRUE(std::is_sorted(countdown.rbegin(), countdown.rend())) << "the countdown went up";
    EXPECT_TRUE(views[firstTurnView].info.empty() || !std::regex_match(views[firstTurnView].info, starting))
        << "the countdown outlived the start";

    // ---- the seats: the local player on panel 0, the opponent where its colour puts it
    ASSERT_EQ(seats.size(), 2u) << "the seats never reached the table";
    const Seat& self = seats[0].playerName == kPlayer ? seats[0] : seats[1];
    const Seat& other = seats[0].playerName == kPlayer ? seats[1] : seats[0];
    ASSERT_EQ(self.playerName, kPlayer);
    const std::size_t otherPanel = static_cast<std::size_t>(
        GamePlayUIManager::GetOffsetIndex(other.pawnType(), static_cast<int>(self.pawnType())));
    ASSERT_NE(otherPanel, 0u);
    const ScreenView& started = views[firstTurnView];
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("panel " + std::to_string(i));
        EXPECT_EQ(started.panels[i].shown, i == 0 || i == otherPanel);
    }
    EXPECT_EQ(started.panels[0].name, kPlayer);
    EXPECT_EQ(started.panels[otherPanel].name, other.playerName);

    // ---- every frame of the match: the roll button only on the local turn, the clock
    // and the scores in their two-digit forms
    const std::regex twoDigits(R"(^\d\d$)");
    int localTurnFrames = 0;
    int opponentTurnFrames = 0;
    std::vector<int> clock;
    for (std::size_t i = firstTurnView; i < views.size(); ++i) {
        const ScreenView& v = views[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        const bool local = v.panels[0].turnLook;
        const bool opponent = v.panels[otherPanel].turnLook;
        EXPECT_FALSE(local && opponent) << "two panels with the turn look";
        if (v.canRoll) {
            EXPECT_TRUE(local && !opponent) << "the roll button is usable outside the local turn";
            ++localTurnFrames;
        }
        if (opponent) {
            EXPECT_FALSE(v.canRoll);
            ++opponentTurnFrames;
        }
        for (std::size_t p : {std::size_t{0}, otherPanel})
            EXPECT_TRUE(std::regex_match(v.panels[p].score, twoDigits))
                << "score \"" << v.panels[p].score << "\"";
        if (v.clockShown && !v.clock.empty()) {
            const int seconds = ClockSeconds(v.clock);
            EXPECT_GE(seconds, 0) << "clock \"" << v.clock << "\"";
            if (clock.empty() || clock.back() != seconds)
                clock.push_back(seconds);
        }
    }
    EXPECT_GT(localTurnFrames, 0) << "the roll button was never usable";
    EXPECT_GT(opponentTurnFrames, 0) << "the opponent never had the turn";
    ASSERT_GE(clock.size(), 2u) << "the match clock did not run";
    EXPECT_LE(clock.front(), kGameSeconds);
    // Each turn change restarts the clock from the server's own remaining time (a
    // truncated float), which may put it back by a second; it never runs up further.
    for (std::size_t i = 1; i < clock.size(); ++i)
        EXPECT_LE(clock[i] - clock[i - 1], 2) << "the match clock went up: " << Join(clock);
    EXPECT_LT(clock.back(), clock.front() - kGameSeconds / 2)
        << "the match clock did not run down: " << Join(clock);

    // ---- after the start no pre-start text comes back
    for (std::size_t i = firstTurnView; i < views.size(); ++i) {
        const std::string& info = views[i].info;
        EXPECT_FALSE(info == C::LOADING || std::regex_match(info, waiting) ||
                     std::regex_match(info, starting))
            << "frame " << i << " shows \"" << info << "\" after the start";
    }

    // ---- the result: the record names the winner, the screen agrees and is closed
    Tick();
    const ScreenView end = Sample();
    EXPECT_FALSE(end.canRoll);
    EXPECT_TRUE(settingsOpenedByPlayer) << "the settings button did not open its popup near the end";
    EXPECT_FALSE(ui->settingsPopup->isOpen) << "the result left the settings open";
    EXPECT_FALSE(ui->settingsPopup->gameObject().activeInHierarchy());
    EXPECT_FALSE(ui->reportAnIssueButton->interactable) << "the report button stays usable after the result";
    EXPECT_FALSE(ui->emojiPopup->isOpen);
    EXPECT_FALSE(ui->priceInfoPopup->gameObject().activeInHierarchy());
    EXPECT_FALSE(ui->quitPopup->gameObject().activeInHierarchy());
    EXPECT_FALSE(manager->IsPopupOpen());
    const HostRecord* result = Result();
    const auto& users = result->data.at("users").as_array();
    ASSERT_EQ(users.size(), 2u);
    std::vector<std::string> winners;
    for (const auto& u : users) {
        const auto& user = u.as_object();
        const std::string name = user.at("name").as_string().c_str();
        const std::string status = user.at("status").as_string().c_str();
        if (status == "W")
            winners.push_back(name);
        const std::size_t panel = name == kPlayer ? 0 : otherPanel;
        EXPECT_EQ(end.panels[panel].name, name);
        char score[16];
        std::snprintf(score, sizeof score, "%02d",
                      std::stoi(std::string(user.at("score").as_string().c_str())));
        EXPECT_EQ(end.panels[panel].score, score) << name << "'s panel disagrees with the result";
    }
    ASSERT_EQ(winners.size(), 1u);
    EXPECT_TRUE(winners[0] == kPlayer || winners[0] == other.playerName) << winners[0];
    if (winners[0] == kPlayer) {
        EXPECT_EQ(lines.back(), "You won!") << "the winner's own result message";
    }
    const auto gameResult = std::find_if(records.begin(), records.end(),
                                         [](const HostRecord& r) { return r.eventName == "GAME_RESULT"; });
    EXPECT_NE(gameResult, records.end());
}

}  // namespace
}  // namespace Korvell::Games::Ludo
