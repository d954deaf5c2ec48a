// The reachability a host reports is what a lost match connection waits on: with no
// network the wait sends nothing however long it lasts, and the host's report of a
// network back ends it with exactly one reconnection request.
#include "host/ModuleFixture.h"

#include "common/host/GameStatusEvents.h"
#include "common/launch/BaseTable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "session/match/MatchConnection.h"

#include <string>
#include <thread>
#include <vector>

namespace Korvell::Host::Testing {
namespace {

// A game whose REST calls and status events are only recorded; a reconnection request
// is never answered, so the connection stays in its lookup.
class RecordingGame final : public Session::IMatchGame {
  public:
    Common::BaseTable& LocalTable() override { return local; }
    Common::BaseTable* LiveTable() override { return &live; }
    void Publish() override {}
    std::string CheckInBody() override { return "{}"; }
    std::string RefreshFrame() override { return {}; }
    std::string ClientLogFrame(const std::string&, const std::string&) override { return {}; }
    bool HasBuildConfig() const override { return true; }
    std::string SocketURL() const override { return "ws://127.0.0.1:1/ludo"; }
    std::string ConfiguredCookie() const override { return {}; }
    void SetServer(const std::string&, const std::string&) override {}
    void CheckIn(const std::string&, Session::RestClient::Success, Session::RestClient::Failure) override {}
    void Reconnect(const std::string&, Session::RestClient::Success, Session::RestClient::Failure onFailed) override {
        ++reconnections;
        failReconnection = std::move(onFailed);
    }
    void SendStatusEvent(std::string_view name, std::string_view) override { events.emplace_back(name); }
    void ShowUnavailable(std::function<void()>) override {}

    Common::BaseTable local;
    Common::BaseTable live;
    int reconnections = 0;
    Session::RestClient::Failure failReconnection;
    std::vector<std::string> events;
};

class HostReachabilityTest : public ModuleFixture {
  protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        owner = Engine::GameObject::Create("manager")->AddComponent<Engine::Component>();
        connection = std::make_unique<Session::MatchConnection>(*owner, game, Session::MatchPolicy{});
        connection->Begin("table-1");
    }
    void TearDown() override {
        connection.reset();
        ModuleFixture::TearDown();
    }
    std::vector<std::string> Reconnections() const {
        std::vector<std::string> out;
        for (const auto& e : game.events) {
            if (e == Common::GameStatusEvents::ReconnectionAPI) {
                out.push_back(e);
            }
        }
        return out;
    }

    RecordingGame game;
    Engine::Component* owner = nullptr;
    std::unique_ptr<Session::MatchConnection> connection;
};

TEST_F(HostReachabilityTest, WithNoNetworkTheWaitIsSilentUntilTheHostReportsOneThenReconnectsOnce) {
    ASSERT_EQ(korvell_set_reachability(module, KORVELL_REACHABILITY_NONE), KORVELL_OK);
    connection->ChannelDisconnected();
    RunSeconds(20.0f);
    connection->ChannelDisconnected();  // dropped again meanwhile: still one wait
    RunSeconds(20.0f);
    EXPECT_EQ(game.reconnections, 0);
    EXPECT_TRUE(game.events.empty()) << game.events.front();
    EXPECT_TRUE(received.host.empty());

    // The host's connectivity callback runs on a thread of its own.
    std::thread([this] { EXPECT_EQ(korvell_set_reachability(module, KORVELL_REACHABILITY_CARRIER), KORVELL_OK); })
        .join();
    RunSeconds(10.0f);
    EXPECT_EQ(game.reconnections, 1);
    EXPECT_EQ(Reconnections().size(), 1u);
}

TEST_F(HostReachabilityTest, AnUnreachableServiceIsRetriedOnlyWhileTheHostReportsANetwork) {
    connection->ChannelDisconnected();
    RunSeconds(1.5f);
    ASSERT_EQ(game.reconnections, 1);
    // The request fails (no route) and the network is gone too: the next wait is silent.
    ASSERT_EQ(korvell_set_reachability(module, KORVELL_REACHABILITY_NONE), KORVELL_OK);
    game.failReconnection("Couldn't connect to server");
    RunSeconds(30.0f);
    EXPECT_EQ(game.reconnections, 1);
    ASSERT_EQ(korvell_set_reachability(module, KORVELL_REACHABILITY_LOCAL_NETWORK), KORVELL_OK);
    RunSeconds(0.5f);
    EXPECT_EQ(game.reconnections, 2);
    RunSeconds(10.0f);
    EXPECT_EQ(game.reconnections, 2) << "one request per wait";
}

}  // namespace
}  // namespace Korvell::Host::Testing
