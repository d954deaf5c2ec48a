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
#include "games/support/InProcessMatch.h"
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
        DevServer::ServerOptions options;
        options.seed = 11;
        options.bots = 1;
        options.startTime = 3;
        options.turnTime = 8;
        options.botDelay = 1;
        std::string error;
        ASSERT_TRUE(match.Start(options, &error)) << error;
        const std::string base = match.Base();
        CarromBuildConfig config;
        config.apiURL = "http://" + base + "/api/";
        config.socketURL = "ws://" + base + "/carrom";
        CarromEnvConfig::activeConfig = config;

        Engine::Platform::screen().SetSize(540, 960);
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Engine::Camera>()->orthographicSize = 6.4f;
        Common::MainThreadDispatcher::CreateInScene();
        board = CarromBoardSceneBuilder::Build();
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->boardManager = board.board;
        manager->strikerManager = board.strikerManager;
        Tick();
    }

    void TearDown() override {
        match.Stop();
        Engine::GameObject::Destroy(&manager->gameObject());
        Tick();
        ApplicationContainer::Instance().ClearGameData();
        CarromEnvConfig::activeConfig.reset();
        EngineFixture::TearDown();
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

    Testing::InProcessMatch match{kSecondMs};
    CarromBoardScene board;
    GameManager* manager = nullptr;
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
    match.PumpUntilRecord("result", 60, [&] {
        const Table& now = manager->table();
        if (now.gameStarted && now.IsSelf(now.activePlayer) && now.turnId != lastTurn) {
            lastTurn = now.turnId;
            if (struck < kStrikingTurns) {
                ++struck;
                StrikeAtOwnCoin();
            }
        }
    });
    const auto result = match.RecordOfType("result");
    ASSERT_TRUE(result.has_value()) << "no result record within the bound";
    EXPECT_EQ(struck, kStrikingTurns);
    const auto& data = result->at("data").as_object();
    const auto& users = data.at("users").as_array();
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].at("name"), "asha");
    EXPECT_EQ(users[1].at("name"), "bot1");
    EXPECT_EQ(users[1].at("status"), "W") << "three skipped turns lose";
    EXPECT_EQ(data.at("win_reason"), "OPPONENT_MISSED_3_TURNS");

    // Every strike, the local one and the bot's, was reported once with the right turn.
    const auto strikes = match.ClientFrames("strike");
    const auto reports = match.ClientFrames("submitTurn");
    EXPECT_EQ(strikes.size(), static_cast<std::size_t>(kStrikingTurns));
    ASSERT_FALSE(reports.empty());
    for (const auto& report : reports) {
        EXPECT_NE(report.find(std::string("\"assignedCoin\":") + GetParam().assignedCoin), std::string::npos)
            << report;
    }
    EXPECT_EQ(match.ClientFrames("tte").size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CarromMatchTest,
                         ::testing::Values(MatchKind{"classic_regular", "\"white\""},
                                           MatchKind{"freestyle_regular", "null"}),
                         [](const ::testing::TestParamInfo<MatchKind>& kind) {
                             return std::string(kind.param.gameType);
                         });

}  // namespace
}  // namespace Korvell::Games::Carrom
