// Whole Carrom matches in one process: the development server on its own thread with a
// server bot in the second seat, and the board, striker and game manager in an engine
// scene. The local player strikes on its first turns (through the striker's own release
// call, at one of its coins from its baseline) and then lets its turns run out, so the
// match ends by the skip rule whatever the physics does. Engine frames are pumped until
// the host receives the result record; the server's frame log is the witness of what
// the device sent. One protocol second is kSecondMs of real time on both sides.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/dispatch/MainThreadDispatcher.h"
#include "common/host/NativePlatformCommunicator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"
#include "devserver/server/DevServer.h"
#include "devserver/server/ServerOptions.h"
#include "games/carrom/board/BoardManager.h"
#include "games/carrom/board/CarromCoin.h"
#include "games/carrom/game/GameManager.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/scene/CarromBoardLayout.h"
#include "games/carrom/scene/CarromBoardSceneBuilder.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/striker/CarromStriker.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Carrom {
namespace {

using L = CarromBoardLayout;

constexpr int kSecondMs = 50;      // real milliseconds per protocol second
constexpr int kStrikingTurns = 2;  // the local player's turns it strikes in

struct MatchKind {
    const char* gameType;
    const char* assignedCoin;  // as "submitTurn" carries it
};
void PrintTo(const MatchKind& kind, std::ostream* out) {
    *out << kind.gameType;
}

class CarromMatchTest : public Engine::Testing::EngineFixture, public ::testing::WithParamInterface<MatchKind> {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Session::SessionTiming::SetSecondMs(kSecondMs);
        frameLog = (std::filesystem::temp_directory_path() /
                    ("carrom-match-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     GetParam().gameType + ".jsonl"))
                       .string();
        std::filesystem::remove(frameLog);
        DevServer::ServerOptions options;
        options.port = 0;
        options.seed = 11;
        options.bots = 1;
        options.timeScale = kSecondMs / 1000.0;
        options.startTime = 3;
        options.turnTime = 8;
        options.botDelay = 1;
        options.frameLog = frameLog;
        server = std::make_unique<DevServer::DevServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        serverThread = std::thread([this] { server->Run(); });
        const std::string base = "127.0.0.1:" + std::to_string(server->Port());
        CarromBuildConfig config;
        config.apiURL = "http://" + base + "/api/";
        config.socketURL = "ws://" + base + "/carrom";
        CarromEnvConfig::activeConfig = config;

        Engine::Platform::screen().SetSize(540, 960);
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Engine::Camera>()->orthographicSize = 6.4f;
        Common::NativePlatformCommunicator::SetRecordObserver([this](const std::string& json, bool) {
            records.push_back(boost::json::parse(json).as_object());
        });
        Common::MainThreadDispatcher::CreateInScene();
        board = CarromBoardSceneBuilder::Build();
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->boardManager = board.board;
        manager->strikerManager = board.strikerManager;
        Tick();
    }

    void TearDown() override {
        Common::NativePlatformCommunicator::SetRecordObserver(nullptr);
        Engine::GameObject::Destroy(&manager->gameObject());
        Tick();
        ApplicationContainer::Instance().ClearGameData();
        if (serverThread.joinable()) {
            server->Stop();
            serverThread.join();
        }
        CarromEnvConfig::activeConfig.reset();
        Session::SessionTiming::SetSecondMs(1000);
        std::filesystem::remove(frameLog);
        EngineFixture::TearDown();
    }

    const boost::json::object* Result() const {
        for (const auto& r : records)
            if (r.at("type") == "result")
                return &r;
        return nullptr;
    }

    // The local player's part: strikes at one of its coins from its baseline, the way the
    // striker's release sends it.
    void StrikeAtOwnCoin() {
        const CoinType own = manager->table().gamePlayer.assignedCoinType;
        const bool freestyle = manager->isFreeStyle();
        for (const CarromCoin* coin : board.board->coins) {
            if (coin->isPocketed || (!freestyle && coin->type != own) || coin->type == CoinType::Red) {
                continue;
            }
            const auto at = coin->transform().position();
            const float x = std::clamp(at.x, -L::kBaselineHalfLength, L::kBaselineHalfLength);
            const float dx = at.x - x;
            const float dy = at.y + L::kBaselineY;
            const float length = std::hypot(dx, dy);
            board.striker->host.sendStrike({x, -L::kBaselineY}, {dx / length * 1.5f, dy / length * 1.5f});
            return;
        }
    }

    // The device's frames as the server logged them.
    std::vector<std::string> ClientFrames(std::string_view name) const {
        std::vector<std::string> out;
        std::ifstream in(frameLog);
        for (std::string line; std::getline(in, line);) {
            const auto value = boost::json::parse(line).as_object();
            if (value.contains("frame") && value.at("dir") == "in") {
                const std::string frame(value.at("frame").as_string());
                if (frame.rfind(std::string(name) + "#", 0) == 0)
                    out.push_back(frame);
            }
        }
        return out;
    }

    std::string frameLog;
    std::unique_ptr<DevServer::DevServer> server;
    std::thread serverThread;
    CarromBoardScene board;
    GameManager* manager = nullptr;
    std::vector<boost::json::object> records;
};

TEST_P(CarromMatchTest, AMatchAgainstAServerBotReachesTheResultRecord) {
    Table table;
    table.isRealTable = true;
    table.gameDefinition.gameId = std::string("M-") + GetParam().gameType;
    table.gameDefinition.gameType = GetParam().gameType;
    table.gameDefinition.authToken = "tok-match";
    table.gameDefinition.winAmount = 3;
    table.gamePlayer.playerName = "asha";
    table.gamePlayer.userId = "u-1";
    manager->Initialize(table);

    int lastTurn = -1;
    int struck = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Result() == nullptr && std::chrono::steady_clock::now() < deadline) {
        Tick(0.05f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const Table& now = manager->table();
        if (now.gameStarted && now.IsSelf(now.activePlayer) && now.turnId != lastTurn) {
            lastTurn = now.turnId;
            if (struck < kStrikingTurns) {
                ++struck;
                StrikeAtOwnCoin();
            }
        }
    }
    ASSERT_NE(Result(), nullptr) << "no result record within the bound";
    EXPECT_EQ(struck, kStrikingTurns);
    const auto& data = Result()->at("data").as_object();
    const auto& users = data.at("users").as_array();
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].at("name"), "asha");
    EXPECT_EQ(users[1].at("name"), "bot1");
    EXPECT_EQ(users[1].at("status"), "W") << "three skipped turns lose";
    EXPECT_EQ(data.at("win_reason"), "OPPONENT_MISSED_3_TURNS");

    // Every strike, the local one and the bot's, was reported once with the right turn.
    const auto strikes = ClientFrames("strike");
    const auto reports = ClientFrames("submitTurn");
    EXPECT_EQ(strikes.size(), static_cast<std::size_t>(kStrikingTurns));
    ASSERT_FALSE(reports.empty());
    for (const auto& report : reports) {
        EXPECT_NE(report.find(std::string("\"assignedCoin\":") + GetParam().assignedCoin), std::string::npos)
            << report;
    }
    EXPECT_EQ(ClientFrames("tte").size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CarromMatchTest,
                         ::testing::Values(MatchKind{"classic_regular", "\"white\""},
                                           MatchKind{"freestyle_regular", "null"}),
                         [](const ::testing::TestParamInfo<MatchKind>& kind) {
                             return std::string(kind.param.gameType);
                         });

}  // namespace
}  // namespace Korvell::Games::Carrom
