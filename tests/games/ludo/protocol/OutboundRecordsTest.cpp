// The exact JSON text of every record a Ludo client sends: keys in declaration
// order with inherited fields first, unset texts as "", unset numbers as 0, floats
// in their shortest form.

#include "common/json/JsonRecord.h"
#include "games/ludo/protocol/CheckInEventData.h"
#include "games/ludo/protocol/ClientProtocolNames.h"
#include "games/ludo/protocol/CloseEventData.h"
#include "games/ludo/protocol/ConnectEventData.h"
#include "games/ludo/protocol/DBLogEventData.h"
#include "games/ludo/protocol/MovePawnData.h"
#include "games/ludo/protocol/PawnMovedAckData.h"
#include "games/ludo/protocol/PsEventData.h"
#include "games/ludo/protocol/ReconnectEventData.h"
#include "games/ludo/protocol/RefreshEventData.h"
#include "games/ludo/protocol/ReportAnIssueData.h"
#include "games/ludo/protocol/RollDiceData.h"
#include "games/ludo/protocol/SendOrReceiveMessage.h"
#include "games/ludo/protocol/StartAEventData.h"
#include "games/ludo/protocol/TTEEventData.h"
#include "session/envelope/MessageEnvelope.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Korvell::Games::Ludo {
namespace {

using Common::Json::Write;
using Session::MessageEnvelope;

// One row of the table: the record's name, a deferred call that builds and serialises it, and the
// full text it must give. Hiding the record type behind std::function lets unrelated record types
// share one parameterised test, and serialisation runs inside the test body rather than while the
// cases are being registered. The name doubles as the test name, so it must be unique within each
// suite below.
struct WireCase {
    const char* record;
    std::function<std::string()> write;
    std::string json;
};

// gtest finds this overload by argument-dependent lookup when it prints a parameter. Without it, a
// failing case would be shown as a dump of the struct's raw bytes instead of the record name.
void PrintTo(const WireCase& c, std::ostream* os) {
    *os << c.record;
}

// Holds no state; it exists so that the Unset and Filled suites can feed the same test body.
class OutboundRecordText : public ::testing::TestWithParam<WireCase> {};

// Compares whole strings instead of parsed JSON, so a changed key order, an added space or another
// number format fails even where the JSON would mean the same.
TEST_P(OutboundRecordText, IsExactWireText) {
    EXPECT_EQ(GetParam().write(), GetParam().json) << GetParam().record;
}

// Replaces gtest's numeric suffix, giving names such as
// Unset/OutboundRecordText.IsExactWireText/PsEventData. gtest accepts only letters, digits and
// underscores here and rejects duplicates, which limits what WireCase::record may hold.
std::string CaseName(const ::testing::TestParamInfo<WireCase>& info) {
    return info.param.record;
}

// Returns a writer for a T with no field given. The braces in T{} matter: for an aggregate they
// zero plain numbers that have no initialiser of their own, where a bare local declaration would
// leave them indeterminate.
template <class T>
std::function<std::string()> Default() {
    return [] { return Write(T{}); };
}

// The five inherited fields as a fragment without braces, so that a case can close it at once or
// append a derived record's own keys after a comma.
const char* const kEmptyBase = R"("gameId":"","turnId":0,"roundId":0,"playerName":"","activePlayer":"")";
// The twenty check-in keys, again without braces, because ConnectEventData writes the same run and
// then adds nodeIP and gpsState. Spelling is part of the contract: the key is "gametype" here but
// "game_type" in ReportAnIssueData.
const char* const kEmptyCheckIn =
    R"("authToken":"","gameId":"","gametype":"","userId":"","poolId":"","playerState":"","playerName":"",)"
    R"("profilePic":"","playerBalance":"","betAmount":0,"winAmount":0,"deviceId":"","deviceOSVersion":"",)"
    R"("deviceName":"","channel":"","parentAppEnvironment":"","parentAppVersionNumber":"",)"
    R"("ludoModuleVersion":"","assetBundleVersion":0,"playerMode":0)";

// Built before any turn: every text empty, every number 0, nothing left out.
INSTANTIATE_TEST_SUITE_P(
    Unset, OutboundRecordText,
    ::testing::Values(
        WireCase{"CheckInEventData", Default<CheckInEventData>(), std::string("{") + kEmptyCheckIn + "}"},
        WireCase{"ConnectEventData", Default<ConnectEventData>(),
                 std::string("{") + kEmptyCheckIn + R"(,"nodeIP":"","gpsState":""})"},
        WireCase{"ReconnectEventData", Default<ReconnectEventData>(),
                 std::string("{") + kEmptyBase + R"(,"deviceId":"","userId":""})"},
        WireCase{"RefreshEventData", Default<RefreshEventData>(),
                 std::string("{") + kEmptyBase + R"(,"deviceId":"","userId":""})"},
        WireCase{"StartAEventData", Default<StartAEventData>(), std::string("{") + kEmptyBase + "}"},
        WireCase{"TTEEventData", Default<TTEEventData>(), std::string("{") + kEmptyBase + "}"},
        WireCase{"CloseEventData", Default<CloseEventData>(), std::string("{") + kEmptyBase + "}"},
        WireCase{"PsEventData", Default<PsEventData>(), R"({"gameId":"","playerName":""})"},
        WireCase{"RollDiceData", Default<RollDiceData>(),
                 R"({"activePlayer":"","gameId":"","turnId":0,"roundId":0})"},
        WireCase{"MovePawnData", Default<MovePawnData>(),
                 R"({"activePlayer":"","gameId":"","turnId":0,"selectedPawn":0,"roundId":0})"},
        WireCase{"PawnMovedAckData", Default<PawnMovedAckData>(),
                 R"({"activePlayer":"","gameId":"","turnId":0,"movedPawnId":0,"roundId":0})"},
        WireCase{"SendOrReceiveMessage", Default<SendOrReceiveMessage>(),
                 std::string("{") + kEmptyBase + R"(,"emojiId":""})"},
        WireCase{"DBLogEventData", Default<DBLogEventData>(),
                 std::string("{") + kEmptyBase + R"(,"data":"","trigger":"","sendtime":0})"},
        WireCase{"ReportAnIssueData", Default<ReportAnIssueData>(),
                 R"({"reported_fraud_players":[],"game_name":"","comments":"","date_posted":"","user_id":"",)"
                 R"("issue_type":"","channel":"","game_type":"","game_id":""})"}),
    CaseName);

// The values go in by position: gameId, turnId, roundId, playerName, activePlayer. The two names
// differ on purpose of the comparison: were those fields swapped, "ann" and "bob" would appear
// under the wrong keys.
BaseModel SampleBase() {
    return BaseModel{"LUDO42", 7, 0, "ann", "bob"};
}

// Must be changed together with SampleBase(), since every Filled case for a record that inherits
// these fields builds its expected text from it.
const char* const kSampleBase =
    R"("gameId":"LUDO42","turnId":7,"roundId":0,"playerName":"ann","activePlayer":"bob")";

// Leaves winAmount and assetBundleVersion unset, so the filled check-in still writes 0 for both.
// The ConnectEventData case sets them on top of this sample.
CheckInEventData SampleCheckIn() {
    CheckInEventData d;
    d.authToken = "tok-123";
    d.gameId = "LUDO42";
    d.gametype = "speed_regular";
    d.userId = "u-9";
    d.poolId = "P1";
    d.playerState = "active";
    d.playerName = "ann";
    d.profilePic = "https://pics.example/ann.png";
    d.playerBalance = "120.5";
    // 10.5 is exact in binary, so this value cannot reveal a rounding problem; the 18.9 and 1.2 of
    // the ConnectEventData case do that.
    d.betAmount = 10.5f;
    d.deviceId = "dev-1";
    d.deviceOSVersion = "Android 14";
    d.deviceName = "Pixel 8";
    d.channel = "app";
    d.parentAppEnvironment = "staging";
    d.parentAppVersionNumber = "3.2.1";
    d.ludoModuleVersion = "0.1.0";
    d.playerMode = 4;
    return d;
}

// Text of SampleCheckIn() without braces. The ConnectEventData case cannot reuse it, because the
// two values it changes sit in the middle of this run, so it spells out its whole text.
const char* const kSampleCheckIn =
    R"("authToken":"tok-123","gameId":"LUDO42","gametype":"speed_regular","userId":"u-9","poolId":"P1",)"
    R"("playerState":"active","playerName":"ann","profilePic":"https://pics.example/ann.png",)"
    R"("playerBalance":"120.5","betAmount":10.5,"winAmount":0,"deviceId":"dev-1",)"
    R"("deviceOSVersion":"Android 14","deviceName":"Pixel 8","channel":"app",)"
    R"("parentAppEnvironment":"staging","parentAppVersionNumber":"3.2.1","ludoModuleVersion":"0.1.0",)"
    R"("assetBundleVersion":0,"playerMode":4)";

INSTANTIATE_TEST_SUITE_P(
    Filled, OutboundRecordText,
    ::testing::Values(
        WireCase{"CheckInEventData", [] { return Write(SampleCheckIn()); },
                 std::string("{") + kSampleCheckIn + "}"},
        WireCase{
            "ConnectEventData",
            [] {
                // The inherited check-in part is the first initialiser, followed by nodeIP and
                // gpsState. The same order shows in the output, where both keys come after
                // playerMode.
                ConnectEventData d{SampleCheckIn(), "wss://node-3.example:8443/ludo", "active"};
                // The nearest float to 18.9 is about 18.8999996. The expected 18.9 is the shortest
                // decimal that reads back as that same float; formatting the value as a double
                // would give 18.899999618530273 instead.
                d.winAmount = 18.9f;
                // Same check with a fraction that lies slightly above its decimal: the float is
                // about 1.20000005 and must still go out as 1.2.
                d.assetBundleVersion = 1.2f;
                return Write(d);
            },
            R"({"authToken":"tok-123","gameId":"LUDO42","gametype":"speed_regular","userId":"u-9",)"
            R"("poolId":"P1","playerState":"active","playerName":"ann",)"
            R"("profilePic":"https://pics.example/ann.png","playerBalance":"120.5","betAmount":10.5,)"
            R"("winAmount":18.9,"deviceId":"dev-1","deviceOSVersion":"Android 14","deviceName":"Pixel 8",)"
            R"("channel":"app","parentAppEnvironment":"staging","parentAppVersionNumber":"3.2.1",)"
            R"("ludoModuleVersion":"0.1.0","assetBundleVersion":1.2,"playerMode":4,)"
            R"("nodeIP":"wss://node-3.example:8443/ludo","gpsState":"active"})"},
        WireCase{"ReconnectEventData",
                 [] {
                     // The inner braces fill the inherited part, which is the base fields plus
                     // deviceId, and the outer ones add userId. This is why deviceId is written
                     // before userId.
                     return Write(ReconnectEventData{{SampleBase(), "dev-1"}, "u-9"});
                 },
                 std::string("{") + kSampleBase + R"(,"deviceId":"dev-1","userId":"u-9"})"},
        WireCase{"RefreshEventData",
                 [] {
                     // Has the same nesting and the same expected body as ReconnectEventData; on
                     // the wire only the protocol name in front of the body tells the two apart.
                     return Write(RefreshEventData{{SampleBase(), "dev-1"}, "u-9"});
                 },
                 std::string("{") + kSampleBase + R"(,"deviceId":"dev-1","userId":"u-9"})"},
        WireCase{"StartAEventData", [] { return Write(StartAEventData{SampleBase()}); },
                 std::string("{") + kSampleBase + "}"},
        WireCase{"TTEEventData", [] { return Write(TTEEventData{SampleBase()}); },
                 std::string("{") + kSampleBase + "}"},
        WireCase{"CloseEventData", [] { return Write(CloseEventData{SampleBase()}); },
                 std::string("{") + kSampleBase + "}"},
        WireCase{"PsEventData",
                 [] {
                     // Carries just these two keys and none of the turn fields, so kSampleBase
                     // does not apply.
                     return Write(PsEventData{"LUDO42", "ann"});
                 },
                 R"({"gameId":"LUDO42","playerName":"ann"})"},
        WireCase{"RollDiceData",
                 [] {
                     // Does not follow the base field order: activePlayer comes first, and there
                     // is no playerName key. "ann" is therefore the active player here, whereas in
                     // SampleBase() that name is the playerName.
                     return Write(RollDiceData{"ann", "LUDO42", 7, 0});
                 },
                 R"({"activePlayer":"ann","gameId":"LUDO42","turnId":7,"roundId":0})"},
        WireCase{"MovePawnData",
                 [] {
                     // selectedPawn sits between turnId and roundId, so 7, 2, 0 means turn 7, pawn
                     // 2, round 0. All three are numbers, and a swapped pair would compile without
                     // complaint.
                     return Write(MovePawnData{"ann", "LUDO42", 7, 2, 0});
                 },
                 R"({"activePlayer":"ann","gameId":"LUDO42","turnId":7,"selectedPawn":2,"roundId":0})"},
        WireCase{"PawnMovedAckData",
                 [] {
                     // Same layout as MovePawnData with movedPawnId in the pawn's place: turn 7,
                     // pawn 3, round 1. Three different numbers make any mix-up visible in the
                     // text.
                     return Write(PawnMovedAckData{"ann", "LUDO42", 7, 3, 1});
                 },
                 R"({"activePlayer":"ann","gameId":"LUDO42","turnId":7,"movedPawnId":3,"roundId":1})"},
        WireCase{"SendOrReceiveMessage",
                 [] {
                     // emojiId is text even when it looks like a number, so it must be written as
                     // "5" with quotes.
                     return Write(SendOrReceiveMessage{SampleBase(), "5"});
                 },
                 std::string("{") + kSampleBase + R"(,"emojiId":"5"})"},
        // sendtime is beyond a double's exact range: it must go out as the exact integer.
        WireCase{
            "DBLogEventData",
            [] {
                // Doubles near this size are 128 apart, so a detour through double would turn the
                // final 1 into 0 and send 639017136000000000. "False" is ordinary text in the data
                // field and keeps its quotes, unlike a JSON boolean.
                return Write(DBLogEventData{SampleBase(), "False", "OnApplicationPause", 639017136000000001});
            },
            std::string("{") + kSampleBase +
                R"(,"data":"False","trigger":"OnApplicationPause","sendtime":639017136000000001})"},
        WireCase{"ReportAnIssueData",
                 [] {
                     // Nine initialisers in declaration order, eight of them strings, so the
                     // compiler cannot catch a swapped pair; the expected text does. The player
                     // list becomes a JSON array, and the slashes in date_posted go out unescaped.
                     return Write(ReportAnIssueData{{"bob", "cy"},
                                                    "ludo",
                                                    "No Comment",
                                                    "12/22/2026 7:45:00 PM",
                                                    "ann",
                                                    "Dice not rolling",
                                                    "app",
                                                    "speed_regular",
                                                    "LUDO42"});
                 },
                 R"({"reported_fraud_players":["bob","cy"],"game_name":"ludo","comments":"No Comment",)"
                 R"("date_posted":"12/22/2026 7:45:00 PM","user_id":"ann","issue_type":"Dice not rolling",)"
                 R"("channel":"app","game_type":"speed_regular","game_id":"LUDO42"})"}),
    CaseName);

// A frame is the protocol name, one '#' and the JSON body, with nothing added at the end. Compose
// must keep the capital in rollDice, although Cut lower-cases names on the way in.
TEST(OutboundFrame, CarriesNameExactlyAsSentThenCompactJson) {
    EXPECT_EQ(
        MessageEnvelope::Compose(ClientProtocolNames::RollDice, Write(RollDiceData{"ann", "LUDO42", 7, 0})),
        R"(rollDice#{"activePlayer":"ann","gameId":"LUDO42","turnId":7,"roundId":0})");
    // An entirely unset record still yields a complete body; the frame never shrinks to the bare
    // name.
    EXPECT_EQ(MessageEnvelope::Compose(ClientProtocolNames::StartA, Write(StartAEventData{})),
              std::string("startA#{") + kEmptyBase + "}");
}

// Sends a message through Write, Compose, Cut and Read. It proves that Cut splits at the first '#'
// only and that JSON escaping restores the original text.
TEST(OutboundFrame, TextWithSeparatorsAndQuotesSurvivesTheTripToTheServer) {
    // Each text field holds a '#', the separator between name and body. playerName also has
    // quotes, which need escaping, and a four-byte UTF-8 character that must come back byte for
    // byte.
    SendOrReceiveMessage sent{BaseModel{"LUDO42", 3, 0, "ann#1 \"the\" \xF0\x9F\x98\x80", "ann#1"}, "#7#"};
    const auto frame =
        MessageEnvelope::Cut(MessageEnvelope::Compose(ClientProtocolNames::SendMessage, Write(sent)));
    // Stops the test here on failure, because the next lines dereference the optional.
    ASSERT_TRUE(frame.has_value());
    // Composed as sendMessage, but Cut returns the name in lower case, so handlers have to be
    // looked up under that form.
    EXPECT_EQ(frame->protocolName, "sendmessage");
    std::string error;
    const auto received = Common::Json::Read<SendOrReceiveMessage>(frame->body, &error);
    ASSERT_TRUE(received.has_value()) << error;
    EXPECT_EQ(received->playerName, sent.playerName);
    // Splitting at a later '#' would have cut the body inside one of these fields, and Read would
    // then have had no complete JSON object to parse.
    EXPECT_EQ(received->activePlayer, "ann#1");
    EXPECT_EQ(received->emojiId, "#7#");
}

}  // namespace
}  // namespace Korvell::Games::Ludo
