// Handing the match back to the host after the game's delays (frame clock).
#include "common/config/EnvironmentConfig.h"
#include "common/host/CloseClientEventData.h"
#include "common/host/HostReturn.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/launch/BaseTable.h"
#include "common/launch/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/HostCallback.h"

#include <gtest/gtest.h>

namespace Korvell::Common {
namespace {

// Bare component that serves as the owner of the delayed sends; the last test destroys its object
// while one is still pending.
struct Owner : Engine::Component {};

class HostReturnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine is a process-wide singleton, so it is reset before and after each test to
        // keep objects and elapsed time from leaking between them.
        Engine::Engine::Instance().Reset();
        // The communicator hands records to the host under dev; under tovik it would only log them
        // and host would stay empty.
        Configuration::EnvironmentConfig::ActiveConfig =
            Configuration::BuildConfig{Configuration::BuildEnv::dev};
        Engine::HostCallback::Set([this](std::string_view json) { host.emplace_back(json); });
        object = Engine::GameObject::Create("GameManager");
        owner = object->AddComponent<Owner>();
        table.playerName = "Asha";
        table.gameDefinition.gameName = "ludo";
    }
    void TearDown() override {
        // The callback captures this, so it must be gone before the fixture is destroyed.
        Engine::HostCallback::Set(nullptr);
        Configuration::EnvironmentConfig::ResetActive();
        Engine::Engine::Instance().Reset();
    }
    static void Tick(float s) { Engine::Engine::Instance().Tick(s); }

    Testing::LogCapture log;
    std::vector<std::string> host;
    Engine::GameObject* object = nullptr;
    Owner* owner = nullptr;
    BaseTable table;
};

TEST_F(HostReturnTest, TheCloseRequestIsBuiltAtOnceAndSentAfterTheDelay) {
    // Built from the table before the name changes below, so a record put together only when the
    // delay ends would differ from it.
    const std::string expected = CloseClientEventData(&table, "Leave Table").GetData();
    EXPECT_TRUE(HostReturn::GoBackToPlatform(*owner, 1.0f, &table, "Leave Table"));
    table.playerName = "changed later";
    Tick(0.5f);
    EXPECT_TRUE(host.empty());
    // 0.5 + 0.6 = 1.1 s, just past the 1.0 s delay.
    Tick(0.6f);
    EXPECT_EQ(host, std::vector<std::string>{expected});
}

TEST_F(HostReturnTest, WithoutATableNothingIsSent) {
    // The two one-second ticks run well past the 0.5 s delay, so a send queued in spite of the
    // null table would show up in host.
    EXPECT_FALSE(HostReturn::GoBackToPlatform(*owner, 0.5f, nullptr, "Fraud Detected"));
    Tick(1.0f);
    Tick(1.0f);
    EXPECT_TRUE(host.empty());
    EXPECT_TRUE(log.Contains("GameStatusEvent: Table is null. could not send:CLOSE_CLIENT to platform"));
}

TEST_F(HostReturnTest, TheResultFollowsTheStatusEventOneAndThenThreeSecondsLater) {
    int built = 0;
    HostReturn::SendResult(*owner, R"({"type":"GameStatusEvent","data":{"event_name":"GAME_RESULT"}})", [&] {
        ++built;
        return EndGameResultForParentApp::FromTable(table, "ALL_PAWNS_HOME", "portrait", true);
    });
    // The status event goes out within the call itself, before any tick.
    ASSERT_EQ(host.size(), 1u);
    // At 0.9 s the builder has not run; at 1.1 s it has, once. The next 2.8 s still send nothing,
    // and the final 0.3 s brings the wait after building to 3.1 s, past the three seconds.
    Tick(0.9f);
    EXPECT_EQ(built, 0);
    Tick(0.2f);
    EXPECT_EQ(built, 1);
    Tick(2.8f);
    EXPECT_EQ(host.size(), 1u);
    Tick(0.3f);
    ASSERT_EQ(host.size(), 2u);
    // rfind with start position 0 can match only at the front, so this is a starts-with check that
    // prints the record on failure.
    EXPECT_EQ(host[1].rfind(R"({"type":"result","data":{)", 0), 0u) << host[1];
    EXPECT_EQ(built, 1);
}

TEST_F(HostReturnTest, AManagerDestroyedMeanwhileSendsNothingMore) {
    HostReturn::GoBackToPlatform(*owner, 1.0f, &table, "Refailed");
    Tick(0.5f);
    // Destroyed halfway through the 1.0 s delay; the ticks after it bring the clock to 1.6 s, when
    // the request would otherwise have gone out.
    Engine::GameObject::Destroy(object);
    Tick(0.1f);
    Tick(1.0f);
    EXPECT_TRUE(host.empty());
}

}  // namespace
}  // namespace Korvell::Common
