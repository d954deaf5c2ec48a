// The game-neutral session cases, run for every game: each game is launched on a real
// channel against a scripted loopback server, with the real main-thread dispatcher in an
// engine, and the assertions are on the frames the server receives and the calls its game
// manager gets. A game joins the table below with an adapter naming its frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "common/dispatch/MainThreadDispatcher.h"
#include "engine/support/EngineFixture.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/session/RecordingCarromManager.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/RecordingGameManager.h"
#include "games/pool/launcher/PoolEnvConfig.h"
#include "games/pool/protocol/ResultBroadcastData.h"
#include "games/pool/protocol/TurnChangeBroadcastData.h"
#include "games/pool/session/ApplicationContainer.h"
#include "games/pool/session/IPoolGameManager.h"
#include "games/pool/session/Table.h"
#include "networking/support/TestWebSocketServer.h"
#include "networking/websockets/ConnectionManager.h"
#include "session/channel/GameIO.h"
#include "session/tinygame/TinyGame.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Session {
namespace {

using Networking::Testing::TestWebSocketServer;

// One game as the cases see it: how it launches, the frames its server sends, and its
// game manager's calls as lines ("StartGame(start)", "StartGame(refresh)", "TurnChange(2)",
// "SetResult", "ChannelDisconnected").
class GameUnderTest {
  public:
    // The fixture deletes each adapter through a pointer to this base, so the destructor has to be
    // virtual.
    virtual ~GameUnderTest() = default;
    // Sets the game's process-wide container up with the server's URL and the recording manager,
    // adds one table and opens its channel. TableName() is empty until this has run.
    virtual void Launch(const std::string& socketURL) = 0;
    // Undoes what Launch() left in the singletons, which outlive the adapter and would otherwise
    // carry one case's manager and data into the next.
    virtual void Finish() = 0;
    // Advances the command queue's frame time (the game manager does it every frame).
    virtual void Update(double seconds) = 0;
    // Returns a copy. Iterators that are to be compared must come from one held copy, since two
    // calls give two unrelated vectors.
    virtual std::vector<std::string> Calls() const = 0;
    virtual std::string Cona() const = 0;
    virtual std::string Start() const = 0;
    virtual std::string Refresh() const = 0;
    // The turn id comes back in the recorded line, so Turn(2) is awaited as "TurnChange(2)"; that
    // is how a case tells one turn from another.
    virtual std::string Turn(int turnId) const = 0;
    // The game id is a parameter so that a case can also send a result that belongs to some other
    // table.
    virtual std::string Result(const std::string& gameId) const = 0;
    // A frame after the start that opens the game's busy window, or "" where the start
    // itself opens it (Carrom's window is the turn result's).
    virtual std::string WindowOpener() const { return {}; }
    // The key the container gave the table at launch, needed to ask the connection manager for a
    // reconnect. It is not the game id that the frames carry.
    virtual std::string TableName() const = 0;
    // The table's game id (the server's name for it).
    virtual std::string GameId() const = 0;
};

// A game manager's recorded calls as the cases name them: "TurnChange(2,bob)" →
// "TurnChange(2)", "StartGame(start,White)" → "StartGame(start)", "SetResult(FULL_SCORE)"
// → "SetResult", "SetConnected(0)" → "SetConnected".
std::vector<std::string> CaseCalls(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const auto& call : calls) {
        const auto comma = call.find(',');
        // The comma test keeps a line with one argument whole: "TurnChange(2)" has no comma and
        // falls through to the last branch. Without the test, the cut at npos would keep the full
        // text and add a second closing bracket.
        if ((call.rfind("TurnChange(", 0) == 0 || call.rfind("StartGame(", 0) == 0) && comma != std::string::npos) {
            out.push_back(call.substr(0, comma) + ")");
        } else if (call.rfind("SetResult(", 0) == 0 || call.rfind("SetConnected(", 0) == 0) {
            // Cut before the bracket, because the cases ask only whether the call was made, not
            // with which argument.
            out.push_back(call.substr(0, call.find('(')));
        } else {
            out.push_back(call);
        }
    }
    return out;
}

// ------------------------------------------------------------------ the tiny game

class TinyUnderTest final : public GameUnderTest {
  public:
    // Writes its lines in the cases' own form already, so Calls() hands them out without going
    // through CaseCalls().
    class Manager final : public TinyGame::ITinyManager {
      public:
        // In order of arrival; the refresh case compares positions in this list.
        std::vector<std::string> calls;
        void Connected(TinyGame::TinyTable&) override { calls.push_back("SetConnected"); }
        void StartGame(TinyGame::TinyTable&, bool refresh) override {
            calls.push_back(refresh ? "StartGame(refresh)" : "StartGame(start)");
        }
        // The id is read from the table, not from a message, so the line shows what the table held
        // when the manager was called.
        void TurnChange(TinyGame::TinyTable& t) override { calls.push_back("TurnChange(" + std::to_string(t.turnId) + ")"); }
        void Moved(TinyGame::TinyTable&, int to) override { calls.push_back("Moved(" + std::to_string(to) + ")"); }
        void SetResult(TinyGame::TinyTable&, const TinyGame::TinyResult&) override { calls.push_back("SetResult"); }
        void ChannelDisconnected() override { calls.push_back("ChannelDisconnected"); }
        // Leaves no line, so clock updates do not show up among the calls the cases look at.
        void TurnClock(float) override {}
    };

    // The URL and the manager are put on the container before the table is added and the channel
    // opened, so both are in place when the first connection is made. The tiny game has no build
    // config; its URL goes straight to the container.
    void Launch(const std::string& socketURL) override {
        auto& container = TinyGame::TinyContainer::Instance();
        container.socketURL = socketURL;
        container.SetGameManager(manager_);
        TinyGame::TinyTable table;
        table.isRealTable = true;
        table.gameDefinition.gameId = "T1";
        table.gameDefinition.gameType = "tiny";
        table.gameDefinition.authToken = "tok-tiny";
        table.gamePlayer.playerName = "alice";
        name_ = container.InitializeHandlers(table);
        // The channel is opened on the table the container returns for the name, not on the local
        // one filled in above.
        GameIO::Instance().InitializeGameChannel(*container.GetTable(name_));
    }
    // The data is cleared while the manager is still set, and the manager is taken away last. The
    // adapter holds its own reference, so the recorder stays alive through both steps.
    void Finish() override {
        TinyGame::TinyContainer::Instance().ClearGameData();
        TinyGame::TinyContainer::Instance().SetGameManager(nullptr);
    }
    void Update(double seconds) override { TinyGame::TinyContainer::Instance().Update(seconds); }
    std::vector<std::string> Calls() const override { return manager_->calls; }
    // The id in this and the other frames has to match the one given to the table in Launch(), or
    // the frames would name a different table.
    std::string Cona() const override { return R"(cona#{"gameId":"T1","counter":0})"; }
    std::string Start() const override { return R"(start#{"gameId":"T1"})"; }
    std::string Refresh() const override { return R"(refresh#{"gameId":"T1"})"; }
    std::string Turn(int turnId) const override {
        // Only the id varies, so it is joined between two fixed pieces: Turn(2) gives
        // turnchange#{"gameId":"T1","turnId":2,"activePlayer":"bob" and so on. The piece before it
        // is an ordinary literal with escaped quotes, the one after it a raw one.
        return "turnchange#{\"gameId\":\"T1\",\"turnId\":" + std::to_string(turnId) +
               R"(,"activePlayer":"bob","remainingTime":15,"maxTurnTime":15})";
    }
    std::string Result(const std::string& gameId) const override {
        // The first piece ends with the opening quote of the id and the second starts with the
        // closing one. The id goes in unescaped, so it must hold no quote or backslash.
        return R"(result#{"gameId":")" + gameId + R"(","winner":"alice"})";
    }
    std::string TableName() const override { return name_; }
    std::string GameId() const override { return "T1"; }

    // Shared with the container while the game runs. It exists from construction, so Calls() works
    // before Launch() and gives an empty list.
    std::shared_ptr<Manager> manager_ = std::make_shared<Manager>();
    std::string name_;
};

// ------------------------------------------------------------------ Ludo

class LudoUnderTest final : public GameUnderTest {
  public:
    // The active config is process-wide and is filled in before the container is touched, so
    // whatever reads it from there on finds this server's URL.
    void Launch(const std::string& socketURL) override {
        Games::Ludo::LudoBuildConfig config;
        config.socketURL = socketURL;
        // This is the one adapter that sets a cookie. The server's automatic reply answers
        // awsAlbCookie# frames, and Frames() leaves them out, so the cases count the same frames
        // for Ludo as for the other games.
        config.awsalbcookie = "sticky-1";
        Games::Ludo::LudoEnvConfig::activeConfig = config;
        auto& container = Games::Ludo::ApplicationContainer::Instance();
        container.SetGameManager(manager_);
        Games::Ludo::Table table;
        table.isRealTable = true;
        table.gameDefinition.gameId = "G1";
        table.gameDefinition.gameType = "speed_regular";
        table.gameDefinition.authToken = "tok-ludo";
        table.gameDefinition.players = 2;
        table.gamePlayer.playerName = "alice";
        name_ = container.InitializeHandlers(table);
        GameIO::Instance().InitializeGameChannel(*container.GetTable(name_));
    }
    void Finish() override {
        Games::Ludo::ApplicationContainer::Instance().ClearGameData();
        Games::Ludo::ApplicationContainer::Instance().SetGameManager(nullptr);
        // Without this the config would keep the URL of a server that is gone once the case ends.
        Games::Ludo::LudoEnvConfig::activeConfig.reset();
    }
    void Update(double seconds) override { Games::Ludo::ApplicationContainer::Instance().Update(seconds); }
    // The recorder's lines carry more arguments than the cases compare, such as the player after
    // the turn id, so they are trimmed here on each read and the recorder keeps the full text.
    std::vector<std::string> Calls() const override { return CaseCalls(manager_->calls); }
    std::string Cona() const override { return R"(cona#{"gameId":"G1","counter":0})"; }
    std::string Start() const override { return R"(start#{"gameId":"G1","gameType":"speed_regular","gameTime":300})"; }
    std::string Refresh() const override {
        return R"(refresh#{"gameId":"G1","gameType":"speed_regular","gameTime":280})";
    }
    std::string Turn(int turnId) const override {
        return "turnchange#{\"gameId\":\"G1\",\"turnId\":" + std::to_string(turnId) +
               R"(,"activePlayer":"bob","maxTurnTime":15,"remainingTime":15,"gameTime":300})";
    }
    std::string Result(const std::string& gameId) const override {
        // Names the winners as a list, where the other adapters send a single winner.
        return R"(result#{"gameId":")" + gameId + R"(","cause":"FULL_SCORE","winners":["alice"]})";
    }
    std::string TableName() const override { return name_; }
    std::string GameId() const override { return "G1"; }

    std::shared_ptr<Games::Ludo::Testing::RecordingGameManager> manager_ =
        std::make_shared<Games::Ludo::Testing::RecordingGameManager>();
    std::string name_;
};

// ------------------------------------------------------------------ Pool

class PoolUnderTest final : public GameUnderTest {
  public:
    // Pool's game manager as the cases read it: the session's calls as lines.
    class Manager final : public Games::Pool::IPoolGameManager {
      public:
        std::vector<std::string> calls;
        void SetConnected(float, Games::Pool::Table&) override { calls.push_back("SetConnected"); }
        // This and the other empty overrides record nothing, so these calls can come at any point
        // without changing what the cases see.
        void ArrangeSeatsOnTable(Games::Pool::Table&) override {}
        void ShowGameStartTimer(int32_t, int32_t, bool) override {}
        void StartGame(Games::Pool::Table&, bool refresh) override {
            calls.push_back(refresh ? "StartGame(refresh)" : "StartGame(start)");
        }
        void PlayHideImmediateAnimation() override {}
        void TurnChange(Games::Pool::Table&, const Games::Pool::TurnChangeBroadcastData& turn) override {
            // Taken from the broadcast itself, not from the table as in the tiny game, so the line
            // shows the id that came with this message.
            calls.push_back("TurnChange(" + std::to_string(turn.turnId) + ")");
        }
        void SetTurnTimer(Games::Pool::Table&, float, int32_t) override {}
        void SetOpponentAimData(Games::Pool::Table&, const Games::Pool::AimChangeEventData&) override {}
        void SetStriked(Games::Pool::Table&, const Games::Pool::StrikeEventData&) override {}
        void SetSynced(Games::Pool::Table&, const Games::Pool::SyncEventData&) override {}
        void SetTurnFinished(Games::Pool::Table&, const Games::Pool::TurnFinishedBroadcastData&) override {}
        void SetPocketCalled(Games::Pool::Table&, const Games::Pool::CallPocketData&) override {}
        // The scores and the cause are ignored; the line says only that a result got through to
        // the manager.
        void SetResult(Games::Pool::Table&, const Games::Pool::ResultBroadcastData&) override { calls.push_back("SetResult"); }
        void SetRconData(Games::Pool::Table&, const Games::Pool::RConAckData&) override {}
        void SeatCancel(Games::Pool::Table&, const std::string&, bool) override {}
        void FraudOnGame(Games::Pool::Table&, const std::string&, const std::string&) override {}
        void Disconnected(Games::Pool::Table&, const std::string&) override {}
        void OnNetworkStrengthUpdated(int32_t) override {}
        void ReceiveChatMessage(Games::Pool::Table&, const Games::Pool::SendOrReceiveMessage&) override {}
        void OnReFailed() override {}
        void ChannelDisconnected() override { calls.push_back("ChannelDisconnected"); }
    };

    // Same order as Ludo's launch: config, manager, table, channel. No cookie is set here.
    void Launch(const std::string& socketURL) override {
        Games::Pool::PoolBuildConfig config;
        config.socketURL = socketURL;
        Games::Pool::PoolEnvConfig::activeConfig = config;
        auto& container = Games::Pool::ApplicationContainer::Instance();
        container.SetGameManager(manager_);
        Games::Pool::Table table;
        table.isRealTable = true;
        table.gameDefinition.gameId = "P1";
        table.gameDefinition.gameType = "classic_regular";
        table.gameDefinition.authToken = "tok-pool";
        table.gamePlayer.playerName = "alice";
        name_ = container.InitializeHandlers(table);
        GameIO::Instance().InitializeGameChannel(*container.GetTable(name_));
    }
    void Finish() override {
        Games::Pool::ApplicationContainer::Instance().ClearGameData();
        Games::Pool::ApplicationContainer::Instance().SetGameManager(nullptr);
        Games::Pool::PoolEnvConfig::activeConfig.reset();
    }
    void Update(double seconds) override { Games::Pool::ApplicationContainer::Instance().Update(seconds); }
    std::vector<std::string> Calls() const override { return manager_->calls; }
    std::string Cona() const override { return R"(cona#{"gameId":"P1","counter":0})"; }
    // The start and refresh frames carry the same type and seed, so the cases tell them apart by
    // the frame's name and the flag handed to StartGame.
    std::string Start() const override { return R"(start#{"gameId":"P1","gameType":"classic_regular","seed":0.5})"; }
    std::string Refresh() const override { return R"(refresh#{"gameId":"P1","gameType":"classic_regular","seed":0.5})"; }
    std::string Turn(int turnId) const override {
        return "turnchange#{\"gameId\":\"P1\",\"turnId\":" + std::to_string(turnId) +
               R"(,"activePlayer":"bob","maxTurnTime":15,"remainingTime":15,"lowestNumberedBall":1})";
    }
    std::string Result(const std::string& gameId) const override {
        // Lists both players in the scores, although the case checks only that the result arrives.
        return R"(result#{"gameId":")" + gameId + R"(","scores":[{"playerName":"alice"},{"playerName":"bob"}],"cause":"FULL_SCORE","winnerName":"alice"})";
    }
    std::string TableName() const override { return name_; }
    std::string GameId() const override { return "P1"; }
    // Pool's "start" opens no window; its turn result's does.
    std::string WindowOpener() const override {
        // The ball list and the cue ball are empty: the case needs the frame to open the window,
        // not to move anything on the table.
        return R"(turnfinished#{"scores":[{"playerName":"alice"},{"playerName":"bob"}],"balls":[],"cueBall":{}})";
    }

    std::shared_ptr<Manager> manager_ = std::make_shared<Manager>();
    std::string name_;
};

// ------------------------------------------------------------------ Carrom

class CarromUnderTest final : public GameUnderTest {
  public:
    // Unlike the other adapters, this one fills in the seats before the container gets the table.
    // Without them "bob", whom Turn() names as the active player, would not be a seated player.
    void Launch(const std::string& socketURL) override {
        Games::Carrom::CarromBuildConfig config;
        config.socketURL = socketURL;
        Games::Carrom::CarromEnvConfig::activeConfig = config;
        auto& container = Games::Carrom::ApplicationContainer::Instance();
        container.SetGameManager(manager_);
        Games::Carrom::Table table;
        table.isRealTable = true;
        table.gameDefinition.gameId = "K1";
        table.gameDefinition.gameType = "classic_regular";
        table.gameDefinition.authToken = "tok-carrom";
        table.gamePlayer.playerName = "alice";
        table.seats = {{"alice", "", 1}, {"bob", "", 2}};  // seated already: turns name seated players
        name_ = container.InitializeHandlers(table);
        GameIO::Instance().InitializeGameChannel(*container.GetTable(name_));
    }
    void Finish() override {
        Games::Carrom::ApplicationContainer::Instance().ClearGameData();
        Games::Carrom::ApplicationContainer::Instance().SetGameManager(nullptr);
        Games::Carrom::CarromEnvConfig::activeConfig.reset();
    }
    void Update(double seconds) override { Games::Carrom::ApplicationContainer::Instance().Update(seconds); }
    std::vector<std::string> Calls() const override { return CaseCalls(manager_->calls); }
    // Also names the player, which the other adapters' cona frames do not.
    std::string Cona() const override { return R"(cona#{"gameId":"K1","playerName":"alice","counter":0})"; }
    std::string Start() const override { return R"(start#{"gameId":"K1","whitePlayer":"alice","seed":0,"roundId":1})"; }
    std::string Refresh() const override {
        return R"(refresh#{"gameId":"K1","whitePlayer":"alice","seed":0,"roundId":1})";
    }
    std::string Turn(int turnId) const override {
        return "turnchange#{\"gameId\":\"K1\",\"turnId\":" + std::to_string(turnId) +
               R"(,"activePlayer":"bob","maxTurnTime":15,"remainingTime":15})";
    }
    std::string Result(const std::string& gameId) const override {
        return R"(result#{"gameId":")" + gameId +
               R"(","scores":[{"playerName":"alice"},{"playerName":"bob"}],"cause":"FULL_SCORE","winnerName":"alice"})";
    }
    // Sent between the start and the turn change. The score and coin lists are empty, as only the
    // window it opens matters.
    std::string WindowOpener() const override { return R"(turnfinished#{"scores":[],"coins":[]})"; }
    std::string TableName() const override { return name_; }
    std::string GameId() const override { return "K1"; }

    std::shared_ptr<Games::Carrom::Testing::RecordingCarromManager> manager_ =
        std::make_shared<Games::Carrom::Testing::RecordingCarromManager>();
    std::string name_;
};

// ------------------------------------------------------------------ the cases

struct GameCase {
    // Becomes the last part of the test's name, so it must be unique within a suite and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // A factory and not a ready adapter: each test builds its own with an empty call list, and the
    // case stays copyable, which a unique_ptr member would prevent.
    std::function<std::unique_ptr<GameUnderTest>()> make;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// GameCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const GameCase& c, std::ostream* os) {
    *os << c.name;
}

TestWebSocketServer::Options CookieAcknowledged() {
    TestWebSocketServer::Options options;
    // Matches on the prefix, so the cookie's value does not matter. For other frames it returns
    // nothing, and the cases send those answers themselves at the moment they choose.
    options.autoReply = [](const std::string& frame) -> std::optional<std::string> {
        if (frame.rfind("awsAlbCookie#", 0) == 0) {
            return std::string("awsAlbCookieAck#{}");
        }
        return std::nullopt;
    };
    return options;
}

// Runs one game from launch to clean-up. A case sends frames from the server, lets engine frames
// pass until the effect shows, and checks either what the server received or what the manager was
// called with.
class SessionCasesTest : public Engine::Testing::EngineFixture, public ::testing::WithParamInterface<GameCase> {
  protected:
    // The engine comes first, because the dispatcher is created in its scene. A protocol second is
    // cut to 50 ms before any game is launched, so timers that count in it run twenty times faster
    // than at the 1000 ms TearDown() puts back.
    void SetUp() override {
        EngineFixture::SetUp();
        SessionTiming::SetSecondMs(50);
        Common::MainThreadDispatcher::CreateInScene();
        game_ = GetParam().make();
    }
    // The game is finished while the engine and the dispatcher still exist, and one more tick lets
    // work posted by that run. The length of a second is static, so it is restored for tests that
    // follow in the same process.
    void TearDown() override {
        game_->Finish();
        Tick();
        SessionTiming::SetSecondMs(1000);
        EngineFixture::TearDown();
    }

    // The game's own frames on one connection, in order. Heartbeats and cookie frames are left
    // out: they come on their own schedule and would make positions and counts vary from run to
    // run.
    std::vector<std::string> Frames(std::size_t connection) const {
        std::vector<std::string> out;
        for (auto frame : server_.Received(connection)) {
            while (!frame.empty() && frame.back() == '\n') frame.pop_back();
            // The heartbeat is compared whole, which works only because the line feeds were
            // stripped first: "G#\n" has become "G#" by now.
            if (frame != "G#" && frame.rfind("awsAlbCookie#", 0) != 0) {
                out.push_back(frame);
            }
        }
        return out;
    }
    // The prefix is anchored at the start and should include the "#". So "con#" counts neither
    // "cona#" nor "rcon#".
    std::size_t Count(std::size_t connection, const std::string& prefix) const {
        const auto frames = Frames(connection);
        return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(), [&](const std::string& f) {
            return f.rfind(prefix, 0) == 0;
        }));
    }
    // Compares the whole line, so "TurnChange(1)" is not satisfied by "TurnChange(12)".
    bool Called(const std::string& call) const {
        const auto calls = game_->Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Runs frames until the condition holds, or gives up with false after five seconds of real
    // time. The condition is tested before the clock, so one that already holds runs no frame, and
    // one met by the last frame still counts.
    template <class Done>
    bool PumpUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            Frame();
        }
        return true;
    }
    // For checking that something did not happen: there is no condition to wait for, so a fixed
    // number of frames has to do.
    void Pump(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }
    // One frame of 0.02 s, the queue's frame time advanced with it as the game manager does.
    void Frame() {
        // The engine ticks before the queue's time moves on. The short sleep gives the network
        // threads a chance to run. Queue time and real time are not in step: 0.02 s of the first
        // may pass in little more than a millisecond of the second.
        Tick(0.02f);
        game_->Update(0.02);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Both frames reach the client before its next frame, as a burst from a server does.
    void Burst(std::size_t connection, const std::vector<std::string>& frames) {
        // No frame runs between the sends or during the sleep, since both happen on the test's own
        // thread. The sleep gives the client's socket time to take in the whole burst before the
        // next tick.
        for (const auto& frame : frames) server_.Send(connection, frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    // Launched, connected and acknowledged; returns the connection.
    std::size_t Acknowledged() {
        game_->Launch(server_.Url("127.0.0.1", "/game"));
        // EXPECT and not ASSERT here, because this helper returns a value and a fatal assertion
        // needs a void function.
        EXPECT_TRUE(PumpUntil([&] { return server_.ConnectionCount() == 1 && Count(0, "con#") == 1; }));
        server_.Send(0, game_->Cona());
        EXPECT_TRUE(PumpUntil([&] { return Called("SetConnected"); }));
        // The first connection of this fixture's own server, hence index 0; a reconnect is index
        // 1.
        return 0;
    }
    // For the first start on a connection only, as it waits for exactly one startA#. It is void so
    // that it can use ASSERT, which on failure leaves this helper and not the calling case.
    void Started(std::size_t connection) {
        server_.Send(connection, game_->Start());
        ASSERT_TRUE(PumpUntil([&] { return Count(connection, "startA#") == 1; }));
        game_->Update(2.0);  // the start's busy window passes
    }

    // Declared before the game, so it is destroyed after it.
    TestWebSocketServer server_{CookieAcknowledged()};
    std::unique_ptr<GameUnderTest> game_;
};

TEST_P(SessionCasesTest, TheChannelSendsTheConnectMessageAndTheStartIsAcknowledged) {
    const std::size_t c = Acknowledged();
    // There is a first frame to look at, because Acknowledged() has waited for con# to arrive. The
    // brace in the prefix also checks that a JSON object follows the name.
    EXPECT_EQ(Frames(c).front().rfind("con#{", 0), 0u) << Frames(c).front();
    Started(c);
    EXPECT_TRUE(Called("StartGame(start)"));
}

TEST_P(SessionCasesTest, ATurnChangeWithinTheStartWindowWaitsForIt) {
    const std::size_t c = Acknowledged();
    // Sent by hand and not through Started(), which would move the queue's time past the very
    // window this case needs open.
    server_.Send(c, game_->Start());
    ASSERT_TRUE(PumpUntil([&] { return Count(c, "startA#") == 1; }));
    // Where the start opens no window, the turn change would be applied at once and there would be
    // nothing to test, so the frame that does open one goes in between.
    if (const std::string opener = game_->WindowOpener(); !opener.empty()) {
        server_.Send(c, opener);
    }
    server_.Send(c, game_->Turn(1));
    // Twenty frames add 0.4 s of queue time (20 × 0.02): enough for the turn to arrive, but not
    // for the window to end.
    Pump(20);
    EXPECT_FALSE(Called("TurnChange(1)")) << "applied inside the start's window";
    // Moves the queue past the window in one step instead of running a hundred frames.
    game_->Update(2.0);
    EXPECT_TRUE(PumpUntil([&] { return Called("TurnChange(1)"); }));
}

TEST_P(SessionCasesTest, ARefreshAnswerFollowedAtOnceByATurnChangeIsStillApplied) {
    const std::size_t c = Acknowledged();
    Started(c);
    Burst(c, {game_->Refresh(), game_->Turn(2)});
    // Two in total: Started() already accounted for the first, so the second answers the refresh.
    ASSERT_TRUE(PumpUntil([&] { return Count(c, "startA#") == 2; })) << "no startA# for the refresh";
    ASSERT_TRUE(PumpUntil([&] { return Called("TurnChange(2)"); }));
    const auto calls = game_->Calls();
    const auto refresh = std::find(calls.begin(), calls.end(), "StartGame(refresh)");
    const auto turn = std::find(calls.begin(), calls.end(), "TurnChange(2)");
    // If the refresh was never applied, its iterator is the end of the list, which is not before
    // the turn, so the check fails in that case too. The turn is known to be there from the wait
    // above.
    EXPECT_LT(refresh, turn) << "the refresh is applied before the turn that follows it";
}

TEST_P(SessionCasesTest, AResultForAnotherTableIsIgnoredAndTheTablesOwnEndsIt) {
    const std::size_t c = Acknowledged();
    Started(c);
    server_.Send(c, game_->Result("OTHER"));
    Pump(20);
    EXPECT_FALSE(Called("SetResult"));
    // The other table's result must not close this table's channel either.
    EXPECT_EQ(server_.OpenConnectionCount(), 1u);
    // The same frame with only the id changed, so the id alone decides between ignored and
    // applied.
    server_.Send(c, game_->Result(game_->GameId()));
    EXPECT_TRUE(PumpUntil([&] { return Called("SetResult"); }));
}

TEST_P(SessionCasesTest, ADroppedChannelIsReportedAndTheReconnectSendsRcon) {
    const std::size_t c = Acknowledged();
    Started(c);
    // The connection is cut from the server's side, without the game having asked for it.
    server_.Drop(c);
    ASSERT_TRUE(PumpUntil([&] { return Called("ChannelDisconnected"); }));
    // What the match connection does once the reconnection lookup answers.
    Networking::Websockets::ConnectionManager::Instance().ConnectWith(game_->TableName(), true);
    // The server's count includes the dropped connection, so the new one brings it to 2 and has
    // index 1.
    ASSERT_TRUE(PumpUntil([&] { return server_.ConnectionCount() == 2 && Count(1, "rcon#") == 1; }));
    // The game rejoins its running match and must not introduce itself as a new player would.
    EXPECT_EQ(Count(1, "con#"), 0u);
}

// Each case runs once per entry, and the last argument puts the game's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Games, SessionCasesTest,
                         ::testing::Values(GameCase{"tiny", [] { return std::make_unique<TinyUnderTest>(); }},
                                           GameCase{"ludo", [] { return std::make_unique<LudoUnderTest>(); }},
                                           GameCase{"carrom", [] { return std::make_unique<CarromUnderTest>(); }},
                                           GameCase{"pool", [] { return std::make_unique<PoolUnderTest>(); }}),
                         [](const ::testing::TestParamInfo<GameCase>& param) { return std::string(param.param.name); });

// The tiny game's own move: keyed, so a newer move replaces one not yet shown.
class TinyGameTest : public SessionCasesTest {};

TEST_P(TinyGameTest, MovesInOneBurstShowOnlyTheLatest) {
    const std::size_t c = Acknowledged();
    Started(c);
    // Neither move has been shown when the next frame runs, so the second can still take the place
    // of the first.
    Burst(c, {R"(moved#{"to":3})", R"(moved#{"to":7})"});
    ASSERT_TRUE(PumpUntil([&] { return Called("Moved(7)"); }));
    // Checked after 7 has been seen. Had 3 been applied ahead of it, it would be in the list by
    // now.
    EXPECT_FALSE(Called("Moved(3)"));
}

// A derived fixture is a suite of its own and needs its own instantiation. It lists just the tiny
// game, the one adapter whose manager records moves.
INSTANTIATE_TEST_SUITE_P(Tiny, TinyGameTest,
                         ::testing::Values(GameCase{"tiny", [] { return std::make_unique<TinyUnderTest>(); }}),
                         [](const ::testing::TestParamInfo<GameCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Korvell::Session
