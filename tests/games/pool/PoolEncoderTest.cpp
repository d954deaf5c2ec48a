// What Pool's encoder puts on the wire: the engine writer for the connect, refresh and
// chat records (every field), the general writer with nulls for the others.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "games/pool/launcher/PoolEnvConfig.h"
#include "games/pool/session/GameEncoder.h"
#include "games/pool/session/Table.h"

namespace Korvell::Games::Pool {
namespace {

// The turn is 9 so that it cannot be confused with the struck turn 4 the tests pass in. The
// amounts 3.5 and 1.5 are exact in binary, so they survive the way from float to double and can be
// compared exactly.
Table MakeTable() {
    Table table;
    table.gameDefinition.gameId = "P7";
    table.gameDefinition.gameType = "classic_regular";
    table.gameDefinition.authToken = "tok";
    table.gameDefinition.betAmount = 2;
    table.gameDefinition.winAmount = 3.5f;
    table.gameDefinition.assetBundleVersion = 1.5f;
    table.gamePlayer.playerName = "ann";
    table.activePlayer = "bob";
    table.turnId = 9;
    table.deviceInfo.deviceId = "dev-1";
    return table;
}

// Splits a frame of the form name#json. Searching backwards from position 0 matches only at the
// start, and the extra 1 skips the '#': for "con" the body begins at index 4. A wrong prefix is
// reported, but parsing still goes on.
boost::json::object Body(const std::string& frame, const std::string& name) {
    EXPECT_EQ(frame.rfind(name + "#", 0), 0u) << frame;
    return boost::json::parse(frame.substr(name.size() + 1)).as_object();
}

class PoolEncoderTest : public ::testing::Test {
  protected:
    // The active configuration is static, so the socket address set by one test would otherwise
    // reach the next.
    void TearDown() override { PoolEnvConfig::ResetActive(); }
    GameEncoder encoder;
    Table table = MakeTable();
};

TEST_F(PoolEncoderTest, TheCheckInBodyLeavesTheConnectionValuesUnsetWhileConCarriesThem) {
    PoolBuildConfig config;
    config.socketURL = "ws://node-4/pool";
    // The configuration is in place before either body is written, so the empty nodeIP in the
    // check-in is not due to a missing address.
    PoolEnvConfig::activeConfig = config;
    const auto checkIn = boost::json::parse(encoder.GetCheckInData(table)).as_object();
    EXPECT_EQ(checkIn.at("winAmount").to_number<double>(), 0.0);
    EXPECT_EQ(checkIn.at("nodeIP").as_string(), "");
    EXPECT_EQ(checkIn.at("assetBundleVersion").to_number<double>(), 0.0);
    const auto con = Body(encoder.GetGameConnect(table), "con");
    EXPECT_EQ(con.at("winAmount").to_number<double>(), 3.5);
    EXPECT_EQ(con.at("nodeIP").as_string(), "ws://node-4/pool");
    EXPECT_EQ(con.at("assetBundleVersion").to_number<double>(), 1.5);
    // The key on the wire is all lower case, unlike the member gameType, and lookup is
    // case-sensitive.
    EXPECT_EQ(con.at("gametype").as_string(), "classic_regular");
}

// Each flag fills one optional part of the report; withBall9 also fills the nine-ball's spawn
// position, so those two are null or present together.
struct ShotCase {
    const char* name;
    bool withBall8;
    bool withBall9;
    bool withFirstHit;
};

class PoolShotFrameTest : public PoolEncoderTest, public ::testing::WithParamInterface<ShotCase> {};

// Looking a key up with at throws when it is missing, so an absent ball must be written as null
// and not left out.
TEST_P(PoolShotFrameTest, AbsentBallsAreNullAndTheStruckTurnIsTheTurnId) {
    GameEncoder::ShotReport report;
    report.cueBall.type = "cue";
    if (GetParam().withBall8) {
        report.ball8 = Ball{};
    }
    if (GetParam().withBall9) {
        report.ball9 = Ball{};
        report.ball9SpawnPos = JsonVector3(1, 2, 3);
    }
    if (GetParam().withFirstHit) {
        report.firstHitBall = Ball{};
    }
    const auto body = Body(encoder.GetSubmitTurnData(table, 4, report), "submitTurn");
    EXPECT_EQ(body.at("turnId").to_number<int>(), 4) << "the struck turn, not the table's";
    EXPECT_EQ(body.at("ball8").is_null(), !GetParam().withBall8);
    EXPECT_EQ(body.at("ball9").is_null(), !GetParam().withBall9);
    EXPECT_EQ(body.at("ball9SpawnPos").is_null(), !GetParam().withBall9);
    EXPECT_EQ(body.at("firstHitBall").is_null(), !GetParam().withFirstHit);
    // The report never sets this position, yet it is written as an object and not as null.
    EXPECT_TRUE(body.at("spawnPos").is_object());
}

// NoContact is the eight-ball report of a shot that touched nothing, so the first hit ball is null
// too.
INSTANTIATE_TEST_SUITE_P(Reports, PoolShotFrameTest,
                         ::testing::Values(ShotCase{"EightBall", true, false, true},
                                           ShotCase{"NineBall", false, true, true},
                                           ShotCase{"NoContact", true, false, false}),
                         [](const ::testing::TestParamInfo<ShotCase>& c) { return std::string(c.param.name); });

TEST_F(PoolEncoderTest, ASyncFrameNamesItsTurnOnceAndItsStep) {
    const std::string frame = encoder.GetSyncData(table, 4, 150, {Ball{}});
    const auto body = Body(frame, "sync");
    EXPECT_EQ(body.at("turnId").to_number<int>(), 4);
    EXPECT_EQ(body.at("step").to_number<int>(), 150);
    // A parsed object cannot show that a key was written twice, so the raw text is searched from
    // both ends: equal positions mean one occurrence. That it occurs at all is settled by the
    // lookup above.
    EXPECT_EQ(frame.find("\"turnId\""), frame.rfind("\"turnId\"")) << "turnId written twice";
}

// Whole strings are compared, so a changed field order or an added space fails as much as a wrong
// value.
TEST_F(PoolEncoderTest, ChatAndRefreshUseTheEngineWriterWithTheirFieldsInOrder) {
    EXPECT_EQ(encoder.GetSendMessage(table, "e3"), R"(sendMessage#{"gameId":"P7","playerName":"ann","contentId":"e3"})");
    EXPECT_EQ(encoder.GetGameRefresh(table),
              R"(refresh#{"gameId":"P7","turnId":9,"playerName":"ann","activePlayer":"bob","deviceId":"dev-1"})");
}

// 1.234567 * 10000 = 12345.67 rounds to 12346, hence 1.2346; -0.00004 becomes -0.4 and rounds to
// zero.
TEST_F(PoolEncoderTest, RoundedVectorsKeepFourDecimals) {
    const auto v = GameEncoder::GetRoundedVector({1.234567f, -0.00004f, 2.5f});
    EXPECT_FLOAT_EQ(v.x, 1.2346f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 2.5f);
}

}  // namespace
}  // namespace Korvell::Games::Pool
