// Reading the host's launch record.
#include "common/json/JsonRecord.h"
#include "common/launch/DataFromPlatform.h"

#include <gtest/gtest.h>

namespace Korvell::Common {
namespace {

TEST(DataFromPlatformTest, ReadsAFullRecordWithQuotedNumbersAndBareAppId) {
    // The same kinds of value come in both forms: winning_amount is "4" in quotes while bet_amount
    // is a bare 2.5, and isPracticeGame is a quoted "false" while is_real is a bare true. appID is
    // a bare number read into a string field. some_new_key is there so that a key the checks know
    // nothing of, with nested content, does not fail the read.
    const std::string text = R"({"auth_token":"t0k","user_id":"u-9","player_name":"Ravi","api_key":"k",
        "game_id":"R7","game_type":"Speed","game_variant":"Regular","game_name":"Ludo","is_real":true,
        "appID":1001,"poolID":"p-3","poolName":"Evening","bet_amount":2.5,"winning_amount":"4",
        "runnerup_amount":1,"heartbeat_interval":5,"os_version":"14","device_name":"Pixel",
        "channel_name":"play","parentapp_environment":"DEV","parentapp_versionnumber":"3.1",
        "device_id":"d-1","isPracticeGame":"false","asset_bundle_path":"/data/ludo.kvpk",
        "asset_bundle_version":1.01,"player_count":"4","player_state":"active","profilePic":"http://p/1.png",
        "awsAlbCookie":"c=1","player_type":"regular","number_of_winners":"2","isLogsEnabled":"true",
        "some_new_key":{"nested":[1,2]}})";
    std::string error;
    const auto data = Json::Read<DataFromPlatform>(text, &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->appID, "1001");
    EXPECT_EQ(data->game_type, "Speed");
    EXPECT_TRUE(data->is_real);
    EXPECT_FLOAT_EQ(data->bet_amount, 2.5f);
    EXPECT_FLOAT_EQ(data->winning_amount, 4.0f);
    // Exact equality holds because 1.01 has to arrive as the same nearest float that the literal
    // 1.01f gives.
    EXPECT_EQ(data->asset_bundle_version, 1.01f);
    EXPECT_EQ(data->player_count, 4);
    EXPECT_EQ(data->number_of_winners, 2);
    EXPECT_TRUE(data->isLogsEnabled);
    EXPECT_FALSE(data->isPracticeGame);
    EXPECT_EQ(data->awsAlbCookie, "c=1");
}

TEST(DataFromPlatformTest, MissingKeysKeepDefaults) {
    const auto data = Json::Read<DataFromPlatform>(R"({"game_name":"ludo"})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->game_name, "ludo");
    EXPECT_EQ(data->auth_token, "");
    EXPECT_EQ(data->player_count, 0);
    EXPECT_FALSE(data->is_real);
    EXPECT_FALSE(data->isLogsEnabled);
    EXPECT_EQ(data->asset_bundle_version, 0.0f);
}

TEST(DataFromPlatformTest, TextThatIsNotARecordIsAnError) {
    // The texts fail in different ways: empty, no JSON, cut off after a key, JSON whose root is an
    // array, and an object whose player_count is a word. A quoted "4" is accepted above, so
    // quoting alone is not the error.
    for (const char* text : {"", "not json", "{\"game_name\":", "[1,2]", "{\"player_count\":\"four\"}"}) {
        std::string error;
        EXPECT_FALSE(Json::Read<DataFromPlatform>(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace Korvell::Common
