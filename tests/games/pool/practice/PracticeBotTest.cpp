// The practice bot plays a practice launch unattended, in process, through the tutorial
// screen, the popups and the cue's touches, until the host has the completion record.
#include "games/pool/practice/PracticeBot.h"

#include <gtest/gtest.h>

#include <string>

#include "games/pool/physics/PoolBall.h"
#include "games/pool/practice/PoolPracticeFixture.h"

namespace Korvell::Games::Pool {
namespace {

class PracticeBotTest : public Testing::PoolPracticeFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(PracticeBotTest, PlaysThePracticeToOneCompletionRecordWithItsGameType) {
    const std::string gameType = GetParam();
    Launch(gameType, /*bot=*/true);
    ASSERT_NE(practice->gameObject().GetComponent<PracticeBot>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !host.empty(); }, 60.0f));
    Seconds(1.0f);  // nothing follows the record
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0], R"({"type":"practiceCompleted","data":{"appId":"1001","isPracticeCompleted":true,)"
                       R"("poolId":"p1","game_name":"pool","game_type":")" +
                           gameType + R"("}})");
    EXPECT_TRUE(practice->targetBall->IsPocketed());
}

INSTANTIATE_TEST_SUITE_P(Variants, PracticeBotTest, ::testing::Values("classic", "9ballpool"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             return std::string(p.param) == "9ballpool" ? "NineBall" : "EightBall";
                         });

}  // namespace
}  // namespace Korvell::Games::Pool
