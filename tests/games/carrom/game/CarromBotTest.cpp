// The development bot on a real board, striker and game manager, driven only by the
// session's turn calls: what the striker sends ("moveStriker", "strike") when the bot
// plays through the injected touches, what the board then reports, and what the host
// receives when the bot leaves.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "common/dispatch/MainThreadDispatcher.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/popups/GenericPopup.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"
#include "games/carrom/board/BoardManager.h"
#include "games/carrom/board/CarromCoin.h"
#include "games/carrom/game/CarromBot.h"
#include "games/carrom/game/GameManager.h"
#include "games/carrom/protocol/StrikerEventData.h"
#include "games/carrom/protocol/TurnFinishedBroadcastData.h"
#include "games/carrom/scene/CarromBoardLayout.h"
#include "games/carrom/scene/CarromBoardSceneBuilder.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/striker/CarromStriker.h"
#include "games/carrom/striker/StrikerManager.h"

namespace Korvell::Games::Carrom {
namespace {

using Engine::Vector2;
using L = CarromBoardLayout;

// Used for both kinds of message. In a strike the force is the shot; in a move it is the current
// pull, zero while the striker is just being placed.
struct Sent {
    CoinVector2 position;
    CoinVector2 force;
};

// The striker's two send hooks and the board's report hook are replaced by recorders, so no server
// exists here. Nothing answers a strike until a test calls PlayOut, which plays the server's part
// and hands over the next turn.
class CarromSeatBotTest : public Engine::Testing::EngineFixture {
  protected:
    // The tagged camera exists before the board and the bot, whose touches are mapped through it.
    // The manager gets its board and striker before the closing Tick, the first frame in which the
    // new components run together.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Platform::screen().SetSize(540, 960);
        camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Engine::Camera>()->orthographicSize = 6.4f;
        Common::NativePlatformCommunicator::SetRecordObserver([this](const std::string& json, bool) {
            records.push_back(boost::json::parse(json).as_object());
        });
        Common::MainThreadDispatcher::CreateInScene();
        board = CarromBoardSceneBuilder::Build();
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->boardManager = board.board;
        manager->strikerManager = board.strikerManager;
        bot = Engine::GameObject::Create("CarromBot")->AddComponent<CarromBot>();
        bot->manager = manager;
        // Five frames of 0.02 s, which keeps the wait before a strike short in tests that play
        // many turns.
        bot->delaySeconds = 0.1f;
        board.striker->host.sendStrike = [this](const CoinVector2& p, const CoinVector2& f) {
            strikes.push_back({p, f});
        };
        board.striker->host.sendMoveStriker = [this](const CoinVector2& p, const CoinVector2& f) {
            moves.push_back({p, f});
        };
        board.board->submitTurn = [this](const SubmitTurnReport& r) { reports.push_back(r); };
        Tick();
    }

    void TearDown() override {
        // The observer captures this fixture, so it is removed before the manager goes. The Tick
        // lets the destruction finish before the game data, held in a process-wide singleton, is
        // cleared for the next test.
        Common::NativePlatformCommunicator::SetRecordObserver(nullptr);
        Engine::GameObject::Destroy(&manager->gameObject());
        Tick();
        ApplicationContainer::Instance().ClearGameData();
        EngineFixture::TearDown();
    }

    // A started classic match: asha at the Bottom with white, ravi at the Top with black.
    static Table MakeTable(const std::string& local, const std::string& gameType = "classic_regular") {
        Table table;
        table.isRealTable = true;
        table.gameDefinition.gameId = "C1";
        table.gameDefinition.gameType = gameType;
        table.gamePlayer.playerName = local;
        table.gamePlayer.assignedCoinType = local == "asha" ? CoinType::White : CoinType::Black;
        table.seats = {{"asha", "", 1}, {"ravi", "", 2}};
        table.gameStarted = true;
        // The local player is on turn from the start, so the bot acts without waiting for an
        // opponent.
        table.activePlayer = local;
        table.turnId = 1;
        return table;
    }

    // The coins must lie on the board before the turn opens, because the bot picks its strike from
    // them. TurnChange comes last and is what sets the bot going.
    void Begin(Table table) {
        board.board->SetupCoins(GameManager::BoardTableOf(table));
        manager->StartGame(table, false);
        manager->TurnChange(table, 15);
    }

    // Frames of 0.02 s, the real clock (the striker's report throttle) keeping pace.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(0.02);
            Tick(0.02f);
        }
    }
    template <class Done>
    bool PumpUntil(Done done, int frames = 1500) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default limit is 1500 frames, or 30 s of game time, and the final call tells success
        // from running out.
        for (int i = 0; i < frames && !done(); ++i) Frames(1);
        return done();
    }

    // The server's part of one strike: "striked" to the board, its report back as the
    // agreed layout, then the next turn to `next`.
    void PlayOut(const Sent& strike, const std::string& next) {
        // A copy of the manager's table: its current turn id goes into the strike, and the same
        // copy is later changed into the next turn.
        Table table = manager->table();
        StrikerEventData striked;
        striked.turnId = table.turnId;
        striked.strikerPos = strike.position;
        striked.strikerForce = strike.force;
        // Reports pile up over the turns, so the wait is for one more than before, not for a
        // non-empty list.
        const std::size_t before = reports.size();
        manager->SetStriked(table, striked);
        ASSERT_TRUE(PumpUntil([&] { return reports.size() > before; }));
        TurnFinishedBroadcastData finished;
        finished.coins = reports.back().coins;
        // The board reports the red coin in a field of its own, while the finished turn takes all
        // coins in one list. Left out here, red would be missing from the agreed layout.
        finished.coins.push_back(reports.back().red);
        finished.scores.resize(2);
        finished.scores[0].playerName = "asha";
        finished.scores[1].playerName = "ravi";
        manager->SetTurnFinished(table, finished);
        Frames(10);
        // The next turn needs a fresh id even when the same player strikes again; otherwise it
        // could not be told from the one just finished.
        table.turnId += 1;
        table.activePlayer = next;
        manager->TurnChange(table, 15);
    }

    int Pocketed(CoinType type) const {
        int n = 0;
        for (const CarromCoin* coin : board.board->coins) n += coin->type == type && coin->isPocketed ? 1 : 0;
        return n;
    }

    // Of the host records, those of type "closeClient" count; their reason sits under
    // event_properties as the message.
    std::vector<std::string> CloseReasons() const {
        std::vector<std::string> out;
        for (const auto& r : records) {
            if (r.at("type") == "closeClient") {
                out.emplace_back(r.at("data").at("event_properties").at("message").as_string());
            }
        }
        return out;
    }

    Engine::GameObject* camera = nullptr;
    CarromBoardScene board;
    GameManager* manager = nullptr;
    CarromBot* bot = nullptr;
    std::vector<Sent> strikes;
    std::vector<Sent> moves;
    std::vector<SubmitTurnReport> reports;
    std::vector<boost::json::object> records;
};

// The first piece the striker, sent from `from` along `force`, touches.
const CarromCoin* FirstTouched(Vector2 from, Vector2 force, const std::vector<CarromCoin*>& coins) {
    // Contact happens when the centres are one coin radius plus one striker radius apart, so the
    // striker can be treated as a point moving toward circles of that size.
    const float reach = L::kCoinRadius + L::kStrikerRadius;
    const Vector2 d = force.normalized();
    const CarromCoin* first = nullptr;
    float nearest = 1e9f;
    for (const CarromCoin* coin : coins) {
        const Vector2 c = coin->transform().position().xy() - from;
        // "along" is the distance to the point of the path nearest the coin, and off2 the squared
        // sideways distance there. With a reach of 0.5 and a coin 2 ahead and 0.3 aside, off2 is
        // 0.09, the root is 0.4 and contact comes after 1.6.
        const float along = Vector2::Dot(c, d);
        const float off2 = Vector2::Dot(c, c) - along * along;
        // Skips coins that are gone, behind the striker or too far aside. The last test also keeps
        // the square root below from taking a negative number.
        if (coin->isPocketed || along <= 0 || off2 > reach * reach) {
            continue;
        }
        if (const float at = along - std::sqrt(reach * reach - off2); at < nearest) {
            nearest = at;
            first = coin;
        }
    }
    return first;
}

// Each side, with the camera turned as the view turns it for the Top player.
TEST_F(CarromSeatBotTest, OnItsTurnTheBotSlidesPullsBackAndReleasesAtOneOfItsOwnCoins) {
    const struct {
        const char* local;
        float baselineY;
        float cameraTurn;
        CoinType own;
    } sides[] = {{"asha", -L::kBaselineY, 0.0f, CoinType::White}, {"ravi", L::kBaselineY, 180.0f, CoinType::Black}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.local);
        // Both sides run in one fixture, so what the first side sent must go before the second is
        // judged.
        strikes.clear();
        moves.clear();
        // Turned before the turn opens, because the bot's touches pass through the camera; a bot
        // that ignored the turn would touch the wrong end of the board.
        camera->transform().SetEulerAngles({0, 0, side.cameraTurn});
        Begin(MakeTable(side.local));
        ASSERT_TRUE(PumpUntil([&] { return !strikes.empty(); })) << "no strike";
        // Another second of frames. The strike is left unanswered, so a bot that struck twice in
        // one turn would show up here.
        Frames(50);
        ASSERT_EQ(strikes.size(), 1u) << "one strike a turn";
        const Sent strike = strikes[0];
        // The striker keeps two decimals its own way (−2.3 becomes −2.29).
        EXPECT_NEAR(strike.position.y, side.baselineY, 0.011f);
        EXPECT_LE(std::abs(strike.position.x), L::kBaselineHalfLength);
        EXPECT_GT(strike.force.GetVector2().magnitude(), board.striker->minStrikePower);
        ASSERT_FALSE(moves.empty()) << "placing and aiming are reported";
        bool aimed = false;
        for (const Sent& m : moves) aimed = aimed || m.force.GetVector2().magnitude() > 0.0f;
        EXPECT_TRUE(aimed) << "the pull-back is reported while aiming";
        // The coins still lie as they did when the bot chose, since no "striked" was played, so
        // their present positions are the right ones to check against.
        const CarromCoin* first = FirstTouched(strike.position.GetVector2(), strike.force.GetVector2(), board.board->coins);
        ASSERT_NE(first, nullptr) << "the strike meets a coin";
        EXPECT_EQ(first->type, side.own);
    }
}

// Played out on the board's own physics from the break, a dozen of the bot's strikes
// pocket several coins of its own colour and fewer of the other.
TEST_F(CarromSeatBotTest, OverAFewTurnsTheBotPocketsItsOwnCoins) {
    Begin(MakeTable("asha"));
    constexpr int kTurns = 12;
    for (int turn = 0; turn < kTurns; ++turn) {
        SCOPED_TRACE(turn);
        const std::size_t before = strikes.size();
        ASSERT_TRUE(PumpUntil([&] { return strikes.size() > before; })) << "no strike";
        // The turn goes back to asha whatever the strike did, so the bot plays all twelve turns
        // and the opponent none.
        PlayOut(strikes.back(), "asha");
    }
    EXPECT_GE(Pocketed(CoinType::White), 3);
    // Comparing the two colours rules out a bot that pockets coins just by scattering them.
    EXPECT_GT(Pocketed(CoinType::White), Pocketed(CoinType::Black));
}

TEST_F(CarromSeatBotTest, ConfirmsAnOpenPopupFirstAndIdleOnlyConfirms) {
    for (const bool idle : {false, true}) {
        SCOPED_TRACE(idle ? "idle" : "playing");
        strikes.clear();
        bot->idle = idle;
        std::vector<std::string> order;
        auto* popup = Common::UI::GenericPopup::CreateUnder(Engine::GameObject::Create("Popups"), {});
        popup->SetYesButton("Okay", [&] { order.push_back("pressed"); });
        popup->ShowPopup(true);
        // Replaces the fixture's recorder so that the button press and the strike land in one
        // list, which is what makes their order visible.
        board.striker->host.sendStrike = [&](const CoinVector2& p, const CoinVector2& f) {
            order.push_back("strike");
            strikes.push_back({p, f});
        };
        Begin(MakeTable("asha"));
        // The result is not checked: the idle pass is meant to use up all 400 frames, 8 s of game
        // time, without a strike.
        PumpUntil([&] { return !strikes.empty(); }, 400);
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order[0], "pressed");
        EXPECT_EQ(strikes.size(), idle ? 0u : 1u);
    }
}

// The quit answer after `after` own strikes: "close" and back to the host.
class CarromSeatBotLeaveTest : public CarromSeatBotTest, public ::testing::WithParamInterface<int> {};

// With 0 the bot leaves on its first turn without striking. With 1 its strike is played out and
// the turn returns to it before it leaves.
TEST_P(CarromSeatBotLeaveTest, LeavesTheTableAfterItsStrikes) {
    const int after = GetParam();
    bot->leaveAfterStrikes = after;
    Begin(MakeTable("asha"));
    if (after > 0) {
        ASSERT_TRUE(PumpUntil([&] { return !strikes.empty(); }));
        PlayOut(strikes.back(), "asha");
    }
    ASSERT_TRUE(PumpUntil([&] { return !CloseReasons().empty(); }, 400));
    EXPECT_EQ(CloseReasons(), std::vector<std::string>{"Leave Table"});
    // Equality catches both leaving too early and one more strike on the way out.
    EXPECT_EQ(strikes.size(), static_cast<std::size_t>(after));
}

INSTANTIATE_TEST_SUITE_P(Strikes, CarromSeatBotLeaveTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace Korvell::Games::Carrom
