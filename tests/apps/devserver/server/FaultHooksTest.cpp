/*
 * Checks how an admin request target becomes a command name with decoded parameters, and how such
 * commands change the switches of one hooks object. ApplySwitch returns an empty text on success,
 * and the steps share one object, so their order matters.
 */
#include "devserver/server/FaultHooks.h"

#include <gtest/gtest.h>

namespace Korvell::DevServer {
namespace {

TEST(FaultHooksTest, ParsesAdminTargets) {
    const auto command = FaultHooks::ParseTarget("/admin/send?player=ann%20b&frame=rf&flag");
    ASSERT_TRUE(command);
    EXPECT_EQ(command->name, "send");
    EXPECT_EQ(command->params.at("player"), "ann b");
    EXPECT_EQ(command->params.at("frame"), "rf");
    // A parameter without an equals sign is kept with an empty value.
    EXPECT_EQ(command->params.at("flag"), "");
    EXPECT_FALSE(FaultHooks::ParseTarget("/api/checkGame"));
    EXPECT_FALSE(FaultHooks::ParseTarget("/adminx/state"));
}

TEST(FaultHooksTest, SwitchesAndReset) {
    FaultHooks hooks;
    // The parse result is dereferenced unchecked, so pass only targets that ParseTarget accepts.
    auto apply = [&](std::string_view target) { return hooks.ApplySwitch(*FaultHooks::ParseTarget(target)); };
    EXPECT_EQ(apply("/admin/withhold-cona?on=1"), "");
    EXPECT_TRUE(hooks.withholdConnectAck);
    EXPECT_EQ(apply("/admin/delay?ms=250"), "");
    EXPECT_EQ(hooks.frameDelayMs, 250);
    EXPECT_TRUE(hooks.delayPlayer.empty()) << "no player: every frame waits";
    EXPECT_EQ(apply("/admin/delay?ms=1500&player=Bob"), "");
    EXPECT_EQ(hooks.delayPlayer, "Bob");
    EXPECT_EQ(apply("/admin/delay?ms=250"), "");
    EXPECT_TRUE(hooks.delayPlayer.empty()) << "a later delay without a player is for everyone again";
    EXPECT_NE(apply("/admin/delay?ms=-5"), "");
    EXPECT_EQ(apply("/admin/checkin?status=503"), "");
    EXPECT_EQ(hooks.checkInStatus, 503);
    EXPECT_EQ(apply("/admin/checkin?answer=none"), "");
    EXPECT_TRUE(hooks.checkInSilent);
    EXPECT_EQ(apply("/admin/reset"), "");
    EXPECT_FALSE(hooks.withholdConnectAck);
    EXPECT_FALSE(hooks.checkInStatus);
    EXPECT_FALSE(hooks.checkInSilent);
    EXPECT_EQ(hooks.frameDelayMs, 0);
    // A command that parses but is not a switch gets this word, which differs from the empty
    // success text.
    EXPECT_EQ(apply("/admin/drop?player=ann"), "unhandled");
}

}  // namespace
}  // namespace Korvell::DevServer
