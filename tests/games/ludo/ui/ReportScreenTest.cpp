// The issue report screen of a running table, used as a player uses it: taps on the
// screen's elements and typed text through the input layer, against the development
// server in the same process. What the server's report endpoint stored, what the host
// log says and what the screen shows are checked.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "apps/devserver/server/DevServerTestKit.h"
#include "common/config/EnvironmentConfig.h"
#include "common/debugger/Debug.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/launch/Launcher.h"
#include "common/overlay/OverlayMessage.h"
#include "devserver/server/ServerOptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/input/Input.h"
#include "engine/support/EngineFixture.h"
#include "games/support/InProcessMatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/ludo/api/ReportIssue.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/game/LudoTableScene.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/LudoLauncher.h"
#include "games/ludo/launcher/SceneLight.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/ui/popups/ReportPopupBox.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Configuration::BuildConfig;
using Common::Configuration::BuildEnv;
using Common::Configuration::EnvironmentConfig;
using Common::Debugger::Debug;

constexpr int kSecondMs = 25;  // real milliseconds per protocol second
constexpr const char* kToken = "tok-REPORT-77";

Engine::GameObject* Descendant(Engine::GameObject* root, const std::string& name) {
    if (root == nullptr)
        return nullptr;
    for (Engine::GameObject* child : root->children()) {
        if (child->name() == name)
            return child;
        if (Engine::GameObject* found = Descendant(child, name))
            return found;
    }
    return nullptr;
}

class ReportScreenTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Debug::SetLogLevel(Common::Debugger::LogLevel::All);
        // Timer and REST threads log too: the capture is guarded.
        Engine::Logger::SetSink([this](Engine::LogType, std::string_view text) {
            const std::lock_guard lock(logMutex);
            log.emplace_back(text);
        });
        DevServer::ServerOptions options;
        options.seed = 5;
        options.bots = 1;
        options.startTime = 2;
        options.turnTime = 400;  // the match waits while the player writes the report
        options.gameTime = 900;
        std::string error;
        ASSERT_TRUE(match.Start(options, &error)) << error;
        BuildTable();
    }

    void TearDown() override {
        ApplicationContainer::Instance().ClearGameData();
        match.Stop();
        Tick();
        Common::NativePlatformCommunicator::Reset();
        EnvironmentConfig::ResetActive();
        LudoEnvConfig::ResetActive();
        Common::Launcher::DATA.clear();
        Debug::SetLogLevel(Common::Debugger::LogLevel::None);
        EngineFixture::TearDown();
    }

    // The table as a launch builds it, for a two-seat real-money table whose other seat
    // is a server bot; the local seat is played by the test.
    void BuildTable() {
        const std::string base = match.Base();
        EnvironmentConfig::ActiveConfig = BuildConfig{BuildEnv::dev};
        Engine::GameObject* overlay = &Common::OverlayMessage::CreateInScene()->gameObject();
        overlay->SetActive(false);
        Engine::GameObject* root = Engine::GameObject::Create("LudoLauncher");
        auto* env = root->AddComponent<LudoEnvConfig>();
        env->assetBundleVersion = 1.0f;
        env->configs = {{BuildEnv::dev, "http://" + base + "/api/", "ws://" + base + "/ludo", "",
                         "http://" + base + "/report/"}};
        auto* launcher = root->AddComponent<LudoLauncher>();
        launcher->environmentConfig = env;
        launcher->lightSource = Engine::GameObject::Create("Light")->AddComponent<SceneLight>();
        launcher->Overlaymessages = overlay;
        LudoTableScene::Build(*launcher, LudoTableScene::Options{});
        manager = LudoGameManager::Instance();
        ASSERT_NE(manager, nullptr);
        ui = manager->uiManager;
        Common::Launcher::DATA =
            std::string(R"({"auth_token":")") + kToken +
            R"(","user_id":"u-1","player_name":"alice","game_id":"REP-1","game_type":"speed",)"
            R"("game_variant":"regular","game_name":"ludo","is_real":true,"channel_name":"play",)"
            R"("appID":"1","poolID":"p1","bet_amount":1,"winning_amount":1.8,"runnerup_amount":0,)"
            R"("asset_bundle_version":1.0,"player_count":2,"number_of_winners":1,"device_id":"d-1",)"
            R"("isLogsEnabled":true})";
    }

    // Frames of 0.05 s with a millisecond of real time between them (socket, HTTP and
    // timer threads) until `done`, bounded by real time.
    template <class Pred>
    bool PumpUntil(Pred done, std::chrono::seconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            Tick(0.05f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Tick(0.05f);
    }

    Engine::GameObject* Screen() const {
        return ui != nullptr && ui->reportPopup != nullptr ? &ui->reportPopup->gameObject() : nullptr;
    }
    Engine::GameObject* OnScreen(const std::string& name) const { return Descendant(Screen(), name); }
    // A tap at the middle of a screen element, as a finger gives it.
    void Tap(Engine::GameObject* element) {
        ASSERT_NE(element, nullptr);
        Engine::Input::InjectTap(0, element->GetComponent<Engine::RectTransform>()->ScreenRect().center());
        Frames(1);
    }
    void TapOnScreen(const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(Tap(OnScreen(name)));
    }
    bool SwitchOn(const std::string& name) const {
        Engine::GameObject* o = OnScreen(name);
        return o != nullptr && o->GetComponent<Engine::Toggle>()->isOn();
    }
    bool Shown(const std::string& name) const {
        Engine::GameObject* o = OnScreen(name);
        return o != nullptr && o->activeInHierarchy();
    }
    // The text of `child` under the screen element `element`.
    std::string TextIn(const std::string& element, const std::string& child) const {
        Engine::GameObject* o = Descendant(OnScreen(element), child);
        auto* text = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
        return text != nullptr ? text->text : "<none>";
    }
    void Type(const std::string& text) {
        Engine::Input::InjectText(text);
        Frames(1);
    }

    // Waits until the match runs with both seats, then opens the report screen from the
    // table's report button.
    void OpenReportScreen() {
        ASSERT_TRUE(PumpUntil([&] {
            return manager->table().gameStarted && ui->reportAnIssueButton->interactable &&
                   ui->reportAnIssueButton->gameObject().activeInHierarchy();
        })) << "the match did not start";
        ASSERT_NO_FATAL_FAILURE(Tap(&ui->reportAnIssueButton->gameObject()));
        ASSERT_NE(Screen(), nullptr);
        ASSERT_TRUE(Screen()->activeInHierarchy()) << "the report button opens the screen";
    }

    std::string BotName() const {
        for (const Seat& seat : manager->table().seats)
            if (seat.playerName != "alice")
                return seat.playerName;
        return {};
    }

    boost::json::array StoredReports() const {
        return DevServer::Testing::HttpRequest(match.Port(), "GET", "/admin/reports").Json().as_array();
    }
    std::vector<std::string> LogLinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : LogLines())
            if (const auto at = line.find(prefix); at != std::string::npos)
                out.push_back(line.substr(at + prefix.size()));
        return out;
    }

    Testing::InProcessMatch match{kSecondMs};
    LudoGameManager* manager = nullptr;
    GamePlayUIManager* ui = nullptr;
    std::vector<std::string> LogLines() const {
        const std::lock_guard lock(logMutex);
        return log;
    }

    mutable std::mutex logMutex;
    std::vector<std::string> log;
};

TEST_F(ReportScreenTest, APlayerReportsAnIssueWithAFraudSuspectAndTheServerStoresTheExactBody) {
    ASSERT_NO_FATAL_FAILURE(OpenReportScreen());
    const std::string bot = BotName();
    ASSERT_FALSE(bot.empty());
    EXPECT_FALSE(Shown("SelectFraudPlayerListButton")) << "the list button waits for the fraud switch";
    EXPECT_FALSE(Shown("FraudUsersDropdownPanel"));
    EXPECT_EQ(TextIn("SubmitButton", "Text"), "Submit");

    // The issue choices are exclusive.
    TapOnScreen("Issue2");
    TapOnScreen("Issue0");
    EXPECT_TRUE(SwitchOn("Issue0"));
    EXPECT_FALSE(SwitchOn("Issue2"));

    TapOnScreen("CommentsField");
    Type("Dice froze");
    Type(" twice");
    Engine::Input::InjectEditKey(Engine::EditKey::Backspace);
    Frames(1);
    Type("e");

    // The fraud switch shows the list button (ending the edit); the button opens the list
    // with the other player.
    TapOnScreen("ReportFraudToggle");
    EXPECT_TRUE(Shown("SelectFraudPlayerListButton"));
    TapOnScreen("SelectFraudPlayerListButton");
    ASSERT_TRUE(Shown("FraudUser_" + bot)) << "one choice per other player";
    EXPECT_EQ(OnScreen("FraudUser_alice"), nullptr) << "no choice for the local player";
    TapOnScreen("FraudUser_" + bot);
    TapOnScreen("SubmitButton");
    EXPECT_FALSE(OnScreen("SubmitButton")->GetComponent<Engine::Button>()->interactable)
        << "no second report while one is on its way";

    ASSERT_TRUE(PumpUntil([&] { return ui->reportIssue->submitText() == "Submitted"; }))
        << "the report was not answered";
    const boost::json::array reports = StoredReports();
    ASSERT_EQ(reports.size(), 1u) << "the server took one report (it refuses one without Authorization)";
    const boost::json::object& stored = reports[0].as_object();

    // The host log has the body as sent (its keys in the wire order), and never the token.
    const std::vector<std::string> logged = LogLinesStartingWith(" Report : ");
    ASSERT_EQ(logged.size(), 1u);
    const boost::json::value sentBody = boost::json::parse(logged[0]);
    EXPECT_EQ(sentBody, reports[0]);
    std::vector<std::string> keys;
    for (const auto& field : sentBody.as_object()) keys.emplace_back(field.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"reported_fraud_players", "game_name", "comments", "date_posted",
                                              "user_id", "issue_type", "channel", "game_type", "game_id"}));
    EXPECT_EQ(stored.at("reported_fraud_players"), (boost::json::array{boost::json::string(bot)}));
    EXPECT_EQ(stored.at("game_name"), "ludo");
    EXPECT_EQ(stored.at("comments"), "Dice froze twice");
    EXPECT_FALSE(stored.at("date_posted").as_string().empty());
    EXPECT_EQ(stored.at("user_id"), "alice");
    EXPECT_EQ(stored.at("issue_type"), "Dice issue");
    EXPECT_EQ(stored.at("channel"), "play");
    EXPECT_EQ(stored.at("game_type"), "speed_regular");
    EXPECT_EQ(stored.at("game_id"), "REP-1");

    EXPECT_EQ(LogLinesStartingWith("Issue Reported Successfully with response : ").size(), 1u);
    for (const std::string& line : LogLines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;

    // The screen closes after its close time, and opens again as a fresh form.
    Frames(45);
    EXPECT_FALSE(Screen()->activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(Tap(&ui->reportAnIssueButton->gameObject()));
    EXPECT_FALSE(SwitchOn("Issue0"));
    EXPECT_FALSE(SwitchOn("ReportFraudToggle"));
    EXPECT_EQ(TextIn("CommentsField", "Text"), "");
    EXPECT_EQ(TextIn("SubmitButton", "Text"), "Submit");
    EXPECT_TRUE(OnScreen("SubmitButton")->GetComponent<Engine::Button>()->interactable);
}

TEST_F(ReportScreenTest, TypingHoldsTheScreenOpenACancelledKeyboardKeepsTheCommentAndShortOrUntickedReportsAreSafe) {
    ASSERT_NO_FATAL_FAILURE(OpenReportScreen());
    Engine::Button* close = OnScreen("CloseButton")->GetComponent<Engine::Button>();
    TapOnScreen("CommentsField");
    Type("x");
    close->Click();
    Frames(1);
    EXPECT_TRUE(Screen()->activeInHierarchy()) << "closing is refused while the keyboard is up";

    // A 1-character comment: an empty warning for 2 s, nothing sent.
    TapOnScreen("Issue1");
    TapOnScreen("SubmitButton");
    EXPECT_TRUE(Shown("Warning"));
    EXPECT_EQ(OnScreen("Warning")->GetComponent<Engine::Text>()->text, "");
    Frames(42);
    EXPECT_FALSE(Shown("Warning"));

    // Cancelling the keyboard keeps what was typed.
    TapOnScreen("CommentsField");
    Type("yz");
    Engine::Input::InjectEditKey(Engine::EditKey::Escape);
    Frames(1);
    EXPECT_EQ(TextIn("CommentsField", "Text"), "xyz");

    // Players ticked, then the fraud switch off: no names go.
    TapOnScreen("ReportFraudToggle");
    TapOnScreen("SelectFraudPlayerListButton");
    TapOnScreen("FraudUser_" + BotName());
    TapOnScreen("ReportFraudToggle");
    EXPECT_FALSE(Shown("FraudUsersDropdownPanel"));
    EXPECT_FALSE(Shown("SelectFraudPlayerListButton"));
    TapOnScreen("SubmitButton");
    ASSERT_TRUE(PumpUntil([&] { return ui->reportIssue->submitText() == "Submitted"; }));
    const boost::json::array reports = StoredReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].at("comments"), "xyz");
    EXPECT_EQ(reports[0].at("issue_type"), "Pawn movement issue");
    EXPECT_TRUE(reports[0].at("reported_fraud_players").as_array().empty());
}

}  // namespace
}  // namespace Korvell::Games::Ludo
