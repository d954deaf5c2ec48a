// Exact JSON text of every record the module sends to its host.
#include "common/host/CloseClientEventData.h"
#include "common/host/CloseClientReasons.h"
#include "common/host/ContentPackageError.h"
#include "common/host/EndGameResultForParentApp.h"
#include "common/host/EndPracticeData.h"
#include "common/host/GameStatusEvent.h"
#include "common/host/GameStatusEvents.h"
#include "common/host/ResultOrientation.h"
#include "common/json/JsonRecord.h"
#include "common/launch/BaseTable.h"

#include <gtest/gtest.h>

namespace Korvell::Common {
namespace {

// Gives each record test the same table, with differing values in most fields so that a mixed-up
// field shows in the expected text. The fractional amounts, 3.5, 0.5 and 1.5, are exact in binary,
// so their text has no rounding noise. nodeIp is left unset and appears as an empty string.
BaseTable SampleTable() {
    BaseTable t;
    t.playerName = "Asha";
    t.userID = "u-1";
    t.playerType = "regular";
    t.parentAppInfo.channel = "play";
    t.deviceInfo.deviceName = "Pixel 7";
    t.deviceInfo.deviceOSVersion = "14";
    GameDefinition& d = t.gameDefinition;
    // Set so that tests can search the output for it; it must not appear in the status event or in
    // the table's text form.
    d.authToken = "secret-token";
    d.gameName = "ludo";
    d.appID = "1001";
    d.gameId = "R1";
    d.poolID = "p1";
    d.gameTypePlatform = "speed";
    d.gameVariant = "regular";
    d.betAmount = 2;
    d.winAmount = 3.5f;
    d.runnerupAmount = 0.5f;
    d.assetBundleVersion = 1.5f;
    d.players = 4;
    d.player_count = 4;
    return t;
}

TEST(GameStatusEventTest, WritesEveryFieldInOrderWithEmptyDefaults) {
    const BaseTable table = SampleTable();
    const GameStatusEvent event(&table, GameStatusEvents::GameStated, "");
    // The comparison is on the whole text, so renaming, reordering or dropping a field fails here.
    // Unset values are written as empty strings instead of being left out, and the bundle version
    // is a number, not a string.
    EXPECT_EQ(
        event.GetData(),
        R"({"type":"GameStatusEvent","data":{"event_name":"GAME_STARTED","game_name":"ludo","appId":"1001",)"
        R"("event_properties":{"game_name":"ludo","player_name":"Asha","game_id":"R1","channel_name":"play",)"
        R"("device_name":"Pixel 7","os_version":"14","asset_bundle_version":1.5,"nodeIP":"","message":""}}})");
}

TEST(GameStatusEventTest, CarriesNodeIpAndMessage) {
    BaseTable table = SampleTable();
    table.nodeIp = "ws://10.0.0.7:8080";
    const GameStatusEvent event(&table, GameStatusEvents::CheckGameAPI_Failure, "API Status: 503");
    const std::string text = event.GetData();
    EXPECT_NE(text.find(R"("nodeIP":"ws://10.0.0.7:8080","message":"API Status: 503")"), std::string::npos)
        << text;
    // The token is part of the table given to the event, so this shows that the event does not
    // copy it into its output.
    EXPECT_EQ(text.find("secret-token"), std::string::npos);
}

// A null table is allowed: the event stays unbuilt and its text is empty, not an empty JSON
// object. Callers can tell the cases apart with IsBuilt.
TEST(GameStatusEventTest, WithoutTableBuildsNothing) {
    const GameStatusEvent event(nullptr, GameStatusEvents::GameResult, "");
    EXPECT_FALSE(event.IsBuilt());
    EXPECT_EQ(event.GetData(), "");
}

TEST(CloseClientEventDataTest, IsAStatusEventNamedCloseClientWithTheReason) {
    const BaseTable table = SampleTable();
    const CloseClientEventData close(&table, CloseClientReasons::LeaveTable);
    // Same layout as a status event, but with its own type and event name; the reason LeaveTable
    // is written as the message "Leave Table".
    EXPECT_EQ(
        close.GetData(),
        R"({"type":"closeClient","data":{"event_name":"CLOSE_CLIENT","game_name":"ludo","appId":"1001",)"
        R"("event_properties":{"game_name":"ludo","player_name":"Asha","game_id":"R1","channel_name":"play",)"
        R"("device_name":"Pixel 7","os_version":"14","asset_bundle_version":1.5,"nodeIP":"",)"
        R"("message":"Leave Table"}}})");
    EXPECT_EQ(CloseClientEventData(nullptr, CloseClientReasons::Fraud).GetData(), "");
}

TEST(EndGameResultTest, CommonFieldsAmountsAsShortestText) {
    const BaseTable table = SampleTable();
    // FromTable fills the common fields only, and the users are added afterwards by the caller.
    // The last argument decides whether the runner-up amount is taken from the table.
    EndGameResultForParentApp record =
        EndGameResultForParentApp::FromTable(table, "ALL_PAWNS_HOME", ResultOrientation::Portrait, true);
    EndGameUser user;
    user.rank = "1";
    user.name = "Asha";
    user._id = "Asha";
    user.prize = "3.5";
    user.status = "W";
    user.score = "40";
    user.orderId = "1";
    record.data.users.push_back(user);
    // Amounts are written as strings in their shortest form, so 2 becomes "2" and 3.5f becomes
    // "3.5", while players stays a number. The game type comes from gameTypePlatform. The user
    // fields that were not set, pic_url and roundsWon, are still written as empty strings.
    EXPECT_EQ(
        record.GetData(),
        R"({"type":"result","data":{"winning_amount":"3.5","runnerupAmount":"0.5","bet_amount":"2",)"
        R"("game_id":"R1","poolID":"p1","win_reason":"ALL_PAWNS_HOME","game_name":"ludo",)"
        R"("game_type":"speed","game_variant":"regular","result_orientation":"portrait","appId":"1001",)"
        R"("players":4,"users":[{"rank":"1","name":"Asha","_id":"Asha","pic_url":"","prize":"3.5",)"
        R"("status":"W","score":"40","roundsWon":"","orderId":"1"}]}})");
}

TEST(EndGameResultTest, RunnerUpAmountOnlyWhereTheGameHasOne) {
    const BaseTable table = SampleTable();
    const auto record = EndGameResultForParentApp::FromTable(table, "x", ResultOrientation::Landscape, false);
    // The table does hold a runner-up amount of 0.5, so the empty text comes from the false flag
    // and not from a missing value.
    EXPECT_EQ(record.data.runnerupAmount, "");
    EXPECT_EQ(record.data.result_orientation, "landscape");
}

TEST(EndGameResultTest, UserNotEnteredInAnyLetterCase) {
    for (const char* cause : {"USER_NOT_ENTERED", "user_not_entered", "User_Not_Entered"}) {
        EXPECT_TRUE(EndGameResultForParentApp::IsUserNotEntered(cause)) << cause;
    }
    // The whole text must match apart from letter case: a trailing space is not trimmed and a
    // shortened form is not accepted.
    for (const char* cause : {"", "USER_NOT_ENTERED ", "USER_NOT_ENTER", "ALL_PAWNS_HOME"}) {
        EXPECT_FALSE(EndGameResultForParentApp::IsUserNotEntered(cause)) << cause;
    }
}

TEST(EndPracticeDataTest, WritesPracticeCompletion) {
    const BaseTable table = SampleTable();
    // The game type is the second argument, not the table's own "speed", so an empty argument
    // gives an empty field. The key is spelt "poolId" here but "poolID" in the result record; the
    // two must not be unified, as the expected texts differ.
    EXPECT_EQ(
        EndPracticeData::FromTable(table, "").GetData(),
        R"({"type":"practiceCompleted","data":{"appId":"1001","isPracticeCompleted":true,"poolId":"p1",)"
        R"("game_name":"ludo","game_type":""}})");
    EXPECT_EQ(EndPracticeData::FromTable(table, "9ballpool").data.game_type, "9ballpool");
}

TEST(ContentPackageErrorTest, FromTheLaunchRecordAndFromATable) {
    // FromLaunch takes the app id, pool id and game name one by one, in that order, so it works
    // without a table. "Ludo" keeps its capital, which shows that the name is passed on unchanged.
    EXPECT_EQ(
        ContentPackageError::FromLaunch("1001", "p1", "Ludo", ContentPackageError::VersionMismatch).GetData(),
        R"({"type":"assetBundleError","data":{"appId":"1001","poolId":"p1","game_name":"Ludo",)"
        R"("message":"Asset bundle version mismatched."}})");
    const BaseTable table = SampleTable();
    EXPECT_EQ(ContentPackageError::FromTable(table, ContentPackageError::FileMissing).GetData(),
              R"({"type":"assetBundleError","data":{"appId":"1001","poolId":"p1","game_name":"ludo",)"
              R"("message":"Asset bundle file does not exist."}})");
    // Neither record above uses this message, so its wording is checked directly.
    EXPECT_EQ(ContentPackageError::FileCorrupt, "Asset bundle file is corrupted or could not load.");
}

TEST(BaseTableTest, TextFormIsIndentedJsonWithoutTheToken) {
    const BaseTable table = SampleTable();
    const std::string text = table.ToString();
    EXPECT_EQ(text.find("secret-token"), std::string::npos) << text;
    // Fixes the two-space indent and the first two fields of the text form.
    EXPECT_NE(text.find("{\n  \"isRealTable\": false,\n  \"tableName\": \"\","), std::string::npos) << text;
    // The key is still written; only the token's value is kept out of the text.
    EXPECT_NE(text.find("\n  \"gameDefinition\": {\n    \"authToken\": "), std::string::npos) << text;
}

}  // namespace
}  // namespace Korvell::Common
