// Exact outbound texts of the Ludo encoders.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "common/json/JsonRecord.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/BaseModel.h"
#include "games/ludo/protocol/DBLogEventData.h"
#include "games/ludo/protocol/ReportAnIssueData.h"
#include "games/ludo/session/EncoderLocator.h"
#include "games/ludo/session/PlayGameEncoder.h"
#include "games/ludo/session/PlayGameService.h"
#include "games/ludo/session/RealGameEncoder.h"
#include "games/ludo/session/RealGameService.h"
#include "games/ludo/session/ServiceLocator.h"

namespace Korvell::Games::Ludo {
namespace {

// Gives nearly every field its own value, so an expected text shows which one the encoder picked.
// The local player is alice and the active player bob; turn 12 and round 3 differ as well.
Table MakeTable() {
    Table table;
    table.gameDefinition.gameId = "G7";
    table.gameDefinition.gameType = "classic_regular";
    table.gameDefinition.gameName = "ludo";
    table.gameDefinition.authToken = "tok";
    table.gameDefinition.poolID = "p1";
    table.gameDefinition.betAmount = 2.5f;
    table.gameDefinition.winAmount = 4.5f;
    table.gameDefinition.assetBundleVersion = 3;
    table.gameDefinition.players = 4;
    table.gamePlayer.playerName = "alice";
    table.gamePlayer.userId = "u1";
    table.gamePlayer.playerState = "KA";
    table.gamePlayer.profilePicture = "a.png";
    table.gamePlayer.chips = "100";
    // By position: device id, OS version, device name. The check-in text below shows where each
    // one ends up.
    table.deviceInfo = {"d1", "14", "pixel"};
    // By position: channel, environment, version number of the parent app.
    table.parentAppInfo = {"web", "prod", "9.1"};
    table.activePlayer = "bob";
    table.turnId = 12;
    table.roundId = 3;
    return table;
}

// Pins which table values each message takes. GetRollDice names the table's active player, bob,
// while GetMovePawn names the local player, alice. GetPawnMovedAck uses the player and turn passed
// in, so carol and 11 appear instead of bob and 12.
TEST(GameEncoderTest, MessagesCarryTheTableAsTheServerExpectsIt) {
    const RealGameEncoder encoder;
    const Table table = MakeTable();
    struct Case {
        std::string text;
        std::string expected;
    };
    // The roll, move and ack records carry the table's round 3, but the records with the common
    // base fields send roundId 0. GetCheckInData returns bare JSON without a name or '#', and
    // writes 0 for winAmount and assetBundleVersion although the table holds 4.5 and 3. The module
    // version is asked from the encoder, so raising it does not break this test.
    const Case cases[] = {
        {encoder.GetRollDice(table),
         R"(rollDice#{"activePlayer":"bob","gameId":"G7","turnId":12,"roundId":3})"},
        {encoder.GetMovePawn(table, 2),
         R"(movePawn#{"activePlayer":"alice","gameId":"G7","turnId":12,"selectedPawn":2,"roundId":3})"},
        {encoder.GetPawnMovedAck(table, "carol", 11, 1),
         R"(pawnMovedA#{"activePlayer":"carol","gameId":"G7","turnId":11,"movedPawnId":1,"roundId":3})"},
        {encoder.GetTTE(table),
         R"(tte#{"gameId":"G7","turnId":12,"roundId":0,"playerName":"alice","activePlayer":"bob"})"},
        {encoder.GetStartA(table),
         R"(startA#{"gameId":"G7","turnId":12,"roundId":0,"playerName":"alice","activePlayer":"bob"})"},
        {encoder.GetCloseData(table),
         R"(close#{"gameId":"G7","turnId":12,"roundId":0,"playerName":"alice","activePlayer":"bob"})"},
        {encoder.GetPS(table), R"(ps#{"gameId":"G7","playerName":"alice"})"},
        {encoder.GetSendMessage(table, "e3"),
         R"(sendMessage#{"gameId":"G7","turnId":12,"roundId":0,"playerName":"alice","activePlayer":"bob","emojiId":"e3"})"},
        {encoder.GetGameReConnect(table),
         R"(rcon#{"gameId":"G7","turnId":12,"roundId":0,"playerName":"alice","activePlayer":"bob","deviceId":"d1","userId":"u1"})"},
        {encoder.GetGameRefresh(table),
         R"(refresh#{"gameId":"G7","turnId":12,"roundId":0,"playerName":"alice","activePlayer":"bob","deviceId":"d1","userId":"u1"})"},
        {encoder.GetCheckInData(table),
         R"({"authToken":"tok","gameId":"G7","gametype":"classic_regular","userId":"u1","poolId":"p1","playerState":"KA",)"
         R"("playerName":"alice","profilePic":"a.png","playerBalance":"100","betAmount":2.5,"winAmount":0,"deviceId":"d1",)"
         R"("deviceOSVersion":"14","deviceName":"pixel","channel":"web","parentAppEnvironment":"prod",)"
         R"("parentAppVersionNumber":"9.1","ludoModuleVersion":")" +
             GameEncoder::ModuleVersion() + R"(","assetBundleVersion":0,"playerMode":4})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
}

// Connect fills what the check-in leaves at 0: winAmount becomes 4.5 and assetBundleVersion 3. It
// also adds nodeIP, taken from the active config's socketURL, and gpsState, which carries the
// player's state "KA".
TEST(GameEncoderTest, ConnectAddsWinAmountBundleVersionNodeAndGpsState) {
    LudoBuildConfig config;
    config.socketURL = "wss://node-3/game";
    // activeConfig is static state shared by the whole process. It has to be set before
    // GetGameConnect reads it, and is reset straight afterwards so that no later test inherits
    // this socket URL.
    LudoEnvConfig::activeConfig = config;
    const std::string text = PlayGameEncoder().GetGameConnect(MakeTable());
    LudoEnvConfig::activeConfig.reset();
    // rfind with start position 0 can match only at the very beginning, which makes this a
    // starts-with check.
    EXPECT_EQ(text.rfind(R"(con#{"authToken":"tok",)", 0), 0u);
    EXPECT_NE(text.find(R"("betAmount":2.5,"winAmount":4.5,)"), std::string::npos);
    EXPECT_NE(
        text.find(R"("assetBundleVersion":3,"playerMode":4,"nodeIP":"wss://node-3/game","gpsState":"KA"})"),
        std::string::npos);
}

// Compares the two encoders with each other, not with fixed texts, so a change made in both at
// once passes here and has to be caught by the tests above.
TEST(GameEncoderTest, RealAndPlayEncodersBuildTheSameTexts) {
    const Table table = MakeTable();
    EXPECT_EQ(RealGameEncoder().GetGameConnect(table), PlayGameEncoder().GetGameConnect(table));
    EXPECT_EQ(RealGameEncoder().GetMovePawn(table, 1), PlayGameEncoder().GetMovePawn(table, 1));
}

// Turn 0 and a missing active player are valid values that must still be written; the server gets
// the same keys before the first turn as later on.
TEST(GameEncoderTest, BeforeAnyTurnTheRecordsCarryTurnZeroAndNoActivePlayer) {
    Table table = MakeTable();
    table.turnId = 0;
    table.activePlayer.clear();
    EXPECT_EQ(GameEncoder().GetTTE(table),
              R"(tte#{"gameId":"G7","turnId":0,"roundId":0,"playerName":"alice","activePlayer":""})");
    BaseModel empty;
    // With a null table, the model has to stay exactly as it was, here with its unset values.
    GameEncoder::FillBaseModel(empty, nullptr);
    EXPECT_EQ(Common::Json::Write(empty),
              R"({"gameId":"","turnId":0,"roundId":0,"playerName":"","activePlayer":""})");
}

// The time comes from the real clock, so the test checks a range instead of an exact text.
TEST(GameEncoderTest, ClientLogCarriesTheLocalClockInTicksSinceYearOne) {
    const std::string text = GameEncoder().GetClientLog(MakeTable(), "paused", "OnApplicationPause");
    ASSERT_EQ(text.rfind("db#", 0), 0u);
    // Skips the three characters of "db#", leaving only the JSON body.
    auto record = Common::Json::Read<DBLogEventData>(text.substr(3));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->data, "paused");
    EXPECT_EQ(record->trigger, "OnApplicationPause");
    // 2020-01-01T00:00:00 is 637134336000000000 ticks; a local offset is at most 14 h.
    const auto sinceUnix =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // A tick is 100 ns, so a second has 10,000,000 of them; the constant is the tick count from
    // year one to the Unix epoch.
    const int64_t utcTicks = 621355968000000000LL + sinceUnix * 10'000'000LL;
    EXPECT_GT(record->sendtime, 637134336000000000LL);
    // sendtime is local time and utcTicks is UTC, so they may differ by the zone offset. Fifteen
    // hours allows the largest offset of 14 plus an hour of slack for the time between the two
    // clock readings.
    EXPECT_LT(std::llabs(record->sendtime - utcTicks), 15LL * 3600 * 10'000'000LL);
}

// The report is bare JSON with no protocol name, so it can be parsed as returned. Its "No Comment"
// text comes from the encoder, as the caller passes only the players and the issue.
TEST(GameEncoderTest, ReportNamesThePlayerAndTheGame) {
    const std::string text = GameEncoder().GetReportData(MakeTable(), {"bob"}, "Cheating");
    auto report = Common::Json::Read<ReportAnIssueData>(text);
    ASSERT_TRUE(report);
    EXPECT_EQ(
        text.rfind(R"({"reported_fraud_players":["bob"],"game_name":"ludo","comments":"No Comment",)", 0),
        0u);
    // user_id holds the player's name, not the table's userId, which is "u1".
    EXPECT_EQ(report->user_id, "alice");
    EXPECT_EQ(report->issue_type, "Cheating");
    EXPECT_EQ(report->channel, "web");
    EXPECT_EQ(report->game_type, "classic_regular");
    EXPECT_EQ(report->game_id, "G7");
    // Depends on the moment of the call, so only its presence can be checked.
    EXPECT_FALSE(report->date_posted.empty());
}

// The flag picks the family, true for the Real classes and false for the Play ones, while the game
// type is matched whatever its capitals.
TEST(LocatorTest, KeysAreMatchedInLowerCaseAndSplitByTableKind) {
    // Both registries must be filled before the lookups below.
    ServiceLocator::InitializeGameServices();
    EncoderLocator::InitializeGameEncoders();
    // The cast gives null for a missing entry as well as for one of the wrong class, so one check
    // covers both.
    EXPECT_NE(
        std::dynamic_pointer_cast<PlayGameService>(ServiceLocator::GetGameService("SPEED_regular", false)),
        nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<RealGameService>(ServiceLocator::GetGameService("classic_regular", true)),
        nullptr);
    // An unregistered game type yields null, so callers must check the result before using it.
    EXPECT_EQ(ServiceLocator::GetGameService("speed_special", true), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<const PlayGameEncoder>(
                  EncoderLocator::GetGameEncoder("Classic_Regular", false)),
              nullptr);
    EXPECT_EQ(EncoderLocator::GetGameEncoder("", true), nullptr);
}

}  // namespace
}  // namespace Korvell::Games::Ludo
