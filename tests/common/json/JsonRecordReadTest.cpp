/*
 * Checks how JSON text becomes described C++ structs and what happens when it does not fit. The
 * fixtures are plain structs registered with Boost.Describe, and the reader walks those
 * descriptions to match keys with fields, through base classes, lists and optionals. Numbers and
 * booleans may arrive bare or quoted, while text that is malformed, out of range or too deeply
 * nested yields an error message. Two parameterized suites hold the accepted and the rejected
 * forms; other tests write a record and read it back, so reader and writer are held to each other.
 */
#include "common/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <ostream>

#include <boost/describe.hpp>
#include <boost/json/value.hpp>

#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ReadFixture {

// Innermost level of the nested fixture; id is the field that the deep error path
// players[1].pawns[1].id points to.
struct PawnInfo {
    int32_t id = 0;
    int32_t currentIndex = 0;
    std::string color;
    bool isSafe = false;
};
// The listed member names serve as the JSON keys. A field added to the struct must be added here
// too, or the description does not contain it.
BOOST_DESCRIBE_STRUCT(PawnInfo, (), (id, currentIndex, color, isSafe))

struct Player {
    int32_t playerIndex = 0;
    std::string playerName;
    float winningAmount = 0;
    std::vector<PawnInfo> pawns;
};
BOOST_DESCRIBE_STRUCT(Player, (), (playerIndex, playerName, winningAmount, pawns))

struct Base {
    std::string gameId;
    int32_t turnId = 0;
};
BOOST_DESCRIBE_STRUCT(Base, (), (gameId, turnId))

struct TurnChange : Base {
    std::string activePlayer;
    float remainingTime = 0;
    std::vector<Player> players;
    bool isGameOver = false;
};
// Base appears in the second argument, so gameId and turnId are read from the same JSON object as
// the fields declared here, not from a nested one.
BOOST_DESCRIBE_STRUCT(TurnChange, (Base), (activePlayer, remainingTime, players, isGameOver))

struct Scalars {
    // Apart from flag, the defaults are neither zero nor empty, so a field that was left alone can
    // be told from one that was read as zero or cleared.
    std::string text = "keep";
    bool flag = false;
    int32_t i32 = -1;
    int64_t i64 = -1;
    uint16_t u16 = 1;
    float f32 = -1;
    double f64 = -1;
    std::optional<int32_t> maybe = 5;
};
BOOST_DESCRIBE_STRUCT(Scalars, (), (text, flag, i32, i64, u16, f32, f64, maybe))

struct Node {
    std::string name;
    // A record that contains itself, so the JSON can be nested to any depth with a single type.
    std::vector<Node> children;
};
BOOST_DESCRIBE_STRUCT(Node, (), (name, children))

struct Free {
    // Takes any JSON as it is, without a described type behind it.
    boost::json::value extra;
};
BOOST_DESCRIBE_STRUCT(Free, (), (extra))

}  // namespace ReadFixture

namespace {

using namespace ReadFixture;
namespace J = Korvell::Common::Json;

TEST(JsonRead, NestedRecordWithInheritedFields) {
    // winningAmount and isSafe arrive quoted here and must still become a float and a bool, even
    // three levels down.
    const auto tc = J::Read<TurnChange>(
        R"({"gameId":"g1","turnId":7,"activePlayer":"bob","remainingTime":9.5,"isGameOver":false,)"
        R"("players":[{"playerIndex":1,"playerName":"bob","winningAmount":"12.5",)"
        R"("pawns":[{"id":0,"currentIndex":-2,"color":"red","isSafe":"true"}]}]})");
    ASSERT_TRUE(tc);
    EXPECT_EQ(tc->gameId, "g1");
    EXPECT_EQ(tc->turnId, 7);
    EXPECT_EQ(tc->activePlayer, "bob");
    EXPECT_FLOAT_EQ(tc->remainingTime, 9.5f);
    ASSERT_EQ(tc->players.size(), 1u);
    EXPECT_FLOAT_EQ(tc->players[0].winningAmount, 12.5f);
    ASSERT_EQ(tc->players[0].pawns.size(), 1u);
    EXPECT_EQ(tc->players[0].pawns[0].currentIndex, -2);
    EXPECT_EQ(tc->players[0].pawns[0].color, "red");
    EXPECT_TRUE(tc->players[0].pawns[0].isSafe);
}

TEST(JsonRead, WrittenRecordReadsBackEqual) {
    TurnChange tc;
    tc.gameId = "g";
    tc.turnId = 3;
    tc.remainingTime = 0.1f;
    tc.players = {Player{2, "ann", 33.333332f, {PawnInfo{1, 57, "blue", true}}}};
    const auto back = J::Read<TurnChange>(J::Write(tc));
    ASSERT_TRUE(back);
    // The structs have no equality operator, so the written texts are compared; the two float
    // checks below then demand the exact values, without a tolerance.
    EXPECT_EQ(J::Write(*back), J::Write(tc));
    EXPECT_EQ(back->remainingTime, 0.1f);
    EXPECT_EQ(back->players[0].winningAmount, 33.333332f);
}

TEST(JsonRead, FloatExtremesReadBackExactly) {
    // The hard values are the limits and the smallest subnormal. FLT_MAX is written in shortest
    // form as 3.4028235e+38, which as a double is slightly larger than FLT_MAX itself, so a plain
    // range comparison in double would refuse the writer's own output. 16777217 is 2^24 + 1 and is
    // already rounded to 16777216 when the array is initialized.
    const float values[] = {FLT_MAX, -FLT_MAX, FLT_MIN, 1e-45f, 16777217.0f, 0.3f};
    for (const float value : values) {
        TurnChange tc;
        tc.remainingTime = value;
        std::string error;
        const auto back = J::Read<TurnChange>(J::Write(tc), &error);
        ASSERT_TRUE(back) << J::Write(tc) << ": " << error;
        EXPECT_EQ(back->remainingTime, value) << J::Write(tc);
    }
    std::string error;
    // One digit further than the shortest form of FLT_MAX, and more than half a float step above
    // it, so rounding to the nearest float no longer gives a finite value.
    EXPECT_FALSE(J::Read<TurnChange>(R"({"remainingTime":3.4028236e+38})", &error));
    EXPECT_NE(error.find("32-bit float"), std::string::npos) << error;
}

TEST(JsonRead, UnknownKeysIgnoredMissingKeysKeepDefaults) {
    Scalars s;
    s.i32 = 42;
    // ReadInto works on an existing object, so a key that is absent leaves the value set by the
    // caller (42), not the struct's default. The unknown key holds nested data that must be
    // skipped as a whole.
    ASSERT_TRUE(J::ReadInto(R"({"unknown":{"deep":[1,2,{"x":null}]},"flag":true,"other":"x"})", s));
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.i32, 42);
    EXPECT_EQ(s.text, "keep");
    EXPECT_EQ(s.maybe, 5);
}

TEST(JsonRead, NullKeepsDefaultButEmptiesOptional) {
    // Null on a plain field counts as no value and keeps the default, whereas an optional is
    // emptied: maybe goes from 5 to no value. A missing key would have left the 5 in place.
    const auto s = J::Read<Scalars>(R"({"text":null,"i32":null,"maybe":null})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text, "keep");
    EXPECT_EQ(s->i32, -1);
    EXPECT_FALSE(s->maybe.has_value());
}

// One input with the complete expected outcome. Fields the JSON does not mention must repeat the
// defaults of Scalars, such as "keep" and -1. The fields u16 and maybe are not covered by these
// cases.
struct AcceptCase {
    const char* name;
    const char* json;
    std::string text;
    bool flag;
    int32_t i32;
    int64_t i64;
    float f32;
    double f64;
};
// Names the case in test listings.
void PrintTo(const AcceptCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonReadLenient : public ::testing::TestWithParam<AcceptCase> {};

// Floats are compared with EXPECT_EQ on purpose of exactness: a quoted number has to give the same
// value as a bare one, down to the last bit.
TEST_P(JsonReadLenient, AcceptsBareOrQuoted) {
    const AcceptCase& c = GetParam();
    std::string error;
    const auto s = J::Read<Scalars>(c.json, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->text, c.text);
    EXPECT_EQ(s->flag, c.flag);
    EXPECT_EQ(s->i32, c.i32);
    EXPECT_EQ(s->i64, c.i64);
    EXPECT_EQ(s->f32, c.f32);
    EXPECT_EQ(s->f64, c.f64);
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so 64-bit integers must not pass
// through one on the way, bare or quoted. A number with an exponent or a decimal point is fine for
// an integer if its value is whole: 4.0 gives 4 and "1e3" gives 1000. Blanks around a quoted
// number are accepted, and a bare 1 counts as true.
INSTANTIATE_TEST_SUITE_P(
    Forms, JsonReadLenient,
    ::testing::Values(
        AcceptCase{"Bare", R"({"text":"t","flag":true,"i32":3,"i64":9007199254740993,"f32":2.5,"f64":0.1})",
                   "t", true, 3, 9007199254740993, 2.5f, 0.1},
        AcceptCase{
            "Quoted",
            R"({"text":"t","flag":"True","i32":"3","i64":"-9007199254740993","f32":"2.5","f64":" 0.1 "})",
            "t", true, 3, -9007199254740993, 2.5f, 0.1},
        AcceptCase{"QuotedFalse", R"({"flag":"false","i32":"-2147483648","f32":"-0.5"})", "keep", false,
                   -2147483648, -1, -0.5f, -1},
        AcceptCase{"IntegralFloatIntoInteger", R"({"i32":4.0,"i64":"1e3","f32":7})", "keep", false, 4, 1000,
                   7.0f, -1},
        AcceptCase{"NumberIntoText", R"({"text":12345})", "12345", false, -1, -1, -1.0f, -1},
        AcceptCase{"FractionIntoText", R"({"text":2.5})", "2.5", false, -1, -1, -1.0f, -1},
        AcceptCase{"BooleanIntoText", R"({"text":false})", "false", false, -1, -1, -1.0f, -1},
        AcceptCase{"NumberIntoBoolean", R"({"flag":1})", "keep", true, -1, -1, -1.0f, -1}),
    [](const ::testing::TestParamInfo<AcceptCase>& p) { return std::string(p.param.name); });

// Here errorPart only has to occur somewhere in the message. For a wrong value it starts with the
// path to the field, so changing the wording or the path format breaks these cases.
struct RejectCase {
    const char* name;
    const char* json;
    const char* errorPart;
};
// Names the case in test listings.
void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonReadRejects : public ::testing::TestWithParam<RejectCase> {};

// The target starts with recognizable values. In the TextIntoInteger case gameId "g" is valid and
// comes before the bad turnId, yet gameId must remain "unchanged": a read takes effect as a whole
// or not at all.
TEST_P(JsonReadRejects, ReportsClearErrorWithoutThrowingAndLeavesTargetAlone) {
    const RejectCase& c = GetParam();
    TurnChange target;
    target.gameId = "unchanged";
    target.turnId = 11;
    std::string error;
    // Starts as true so that the check below also fails if ReadInto never returned a result.
    bool ok = true;
    EXPECT_NO_THROW(ok = J::ReadInto(c.json, target, &error));
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << "error was: " << error;
    EXPECT_EQ(target.gameId, "unchanged");
    EXPECT_EQ(target.turnId, 11);
    EXPECT_TRUE(target.players.empty());
}

// List positions in the paths count from zero. 2147483648 is one more than the largest int32_t,
// and 1e39 is beyond the float range although a double holds it. Quoted forms that C number
// parsing would take, such as "nan", "inf", "0x10" and "+1", are refused, and empty text is an
// error instead of zero.
INSTANTIATE_TEST_SUITE_P(
    Faults, JsonReadRejects,
    ::testing::Values(
        RejectCase{"Empty", "", "not JSON"}, RejectCase{"Blank", "  \n", "not JSON"},
        RejectCase{"NotJson", "hello", "not JSON"},
        RejectCase{"Truncated", R"({"gameId":"g","turnId":1,"players":[{"playerIndex":)", "not JSON"},
        RejectCase{"TruncatedString", R"({"gameId":"g)", "not JSON"},
        RejectCase{"TrailingGarbage", R"({"gameId":"g"} x)", "not JSON"},
        RejectCase{"TopLevelArray", R"([1,2])", "expected an object, got an array"},
        RejectCase{"TopLevelNull", "null", "expected an object, got null"},
        RejectCase{"TextIntoInteger", R"({"gameId":"g","turnId":"x"})",
                   "turnId: expected an integer, got text \"x\""},
        RejectCase{"FractionIntoInteger", R"({"turnId":2.5})", "turnId: expected an integer"},
        RejectCase{"BooleanIntoInteger", R"({"turnId":true})", "turnId: expected an integer, got true"},
        RejectCase{"Int32Overflow", R"({"turnId":2147483648})",
                   "turnId: number 2147483648 does not fit a 32-bit"},
        RejectCase{"FloatOverflow", R"({"remainingTime":1e39})",
                   "remainingTime: number does not fit a 32-bit float"},
        RejectCase{"ObjectIntoText", R"({"activePlayer":{"a":1}})",
                   "activePlayer: expected text, got an object"},
        RejectCase{"ObjectIntoList", R"({"players":{"a":1}})", "players: expected an array, got an object"},
        RejectCase{"WrongDeepInList", R"({"players":[{"pawns":[]},{"pawns":[{"id":1},{"id":"seven"}]}]})",
                   "players[1].pawns[1].id: expected an integer, got text \"seven\""},
        RejectCase{"NumberIntoRecord", R"({"players":[5]})", "players[0]: expected an object, got number 5"},
        RejectCase{"QuotedNonBoolean", R"({"isGameOver":"yes"})", "isGameOver: expected a boolean"},
        RejectCase{"QuotedNaN", R"({"remainingTime":"nan"})", "remainingTime: expected a number"},
        RejectCase{"QuotedInfinity", R"({"remainingTime":"inf"})", "remainingTime: expected a number"},
        RejectCase{"QuotedHex", R"({"turnId":"0x10"})", "turnId: expected an integer"},
        RejectCase{"QuotedTrailingJunk", R"({"turnId":"12abc"})", "turnId: expected an integer"},
        RejectCase{"QuotedEmpty", R"({"turnId":""})", "turnId: expected an integer, got text \"\""},
        RejectCase{"QuotedPlusSign", R"({"remainingTime":"+1"})", "remainingTime: expected a number"}),
    [](const ::testing::TestParamInfo<RejectCase>& p) { return std::string(p.param.name); });

TEST(JsonRead, DeepNestingIsAnErrorNotACrash) {
    // 100000 open brackets could exhaust the stack of a recursive parser without a depth limit.
    // The text is balanced, so the depth is the reason for the refusal.
    const std::string brackets = std::string(100000, '[') + std::string(100000, ']');
    std::string error;
    EXPECT_FALSE(J::Read<Node>(brackets, &error));
    EXPECT_NE(error.find("not JSON"), std::string::npos) << error;

    // A well-formed record nested past the limit (each level is an object and an array).
    std::string nested;
    // Every round opens an object and an array, so kMaxDepth rounds nest to twice the limit.
    for (std::size_t i = 0; i < J::kMaxDepth; ++i) {
        nested += R"({"name":"n","children":[)";
    }
    for (std::size_t i = 0; i < J::kMaxDepth; ++i) {
        nested += "]}";
    }
    EXPECT_FALSE(J::Read<Node>(nested, &error));
    EXPECT_NE(error.find("not JSON"), std::string::npos) << error;
}

TEST(JsonRead, NestingWithinTheLimitIsRead) {
    // Each level is an object plus its children array: 30 levels use 60 of the depth budget.
    std::string nested;
    for (int i = 0; i < 30; ++i) {
        nested += R"({"name":"n)" + std::to_string(i) + R"(","children":[)";
    }
    for (int i = 0; i < 30; ++i) {
        nested += "]}";
    }
    std::string error;
    const auto node = J::Read<Node>(nested, &error);
    ASSERT_TRUE(node) << error;
    // Follows the first child down from the outermost node. 30 nodes are joined by 29 steps, which
    // is why depth ends at 29 and the last name is n29.
    const Node* n = &*node;
    int depth = 0;
    while (!n->children.empty()) {
        n = &n->children[0];
        ++depth;
    }
    EXPECT_EQ(depth, 29);
    EXPECT_EQ(n->name, "n29");
}

TEST(JsonRead, ErrorFormsAndThrowingForm) {
    // The error can be taken as a ReadError, as a plain string in the other tests, or as an
    // exception from ReadOrThrow, which returns the value itself and not an optional.
    J::ReadError err;
    EXPECT_FALSE(J::Read<TurnChange>("{", &err));
    EXPECT_NE(err.message.find("not JSON"), std::string::npos);
    EXPECT_THROW(J::ReadOrThrow<TurnChange>(R"({"turnId":"x"})"), J::JsonReadException);
    EXPECT_EQ(J::ReadOrThrow<TurnChange>(R"({"turnId":"8"})").turnId, 8);
}

TEST(JsonRead, TopLevelScalarsAndLists) {
    // Read returns an optional, so comparing it with 42 also fails when nothing was read.
    EXPECT_EQ(J::Read<int32_t>("42"), 42);
    EXPECT_EQ(J::Read<int32_t>("\"42\""), 42);
    // The leniency applies inside lists as well: the number 1 becomes the text "1".
    const auto names = J::Read<std::vector<std::string>>(R"(["a",1])");
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"a", "1"}));
}

TEST(JsonRead, FromParsedValueAndFreeFormPassthrough) {
    // Boost.JSON turns a braced list into an object when each element is a pair that starts with a
    // string. {1, "two"} starts with a number and stays an array, giving
    // {"extra":{"k":[1,"two"]}}.
    const boost::json::value v = {{"extra", {{"k", {1, "two"}}}}};
    const auto f = J::FromValue<Free>(v);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->extra, v.at("extra"));
    EXPECT_EQ(J::Write(*f), R"({"extra":{"k":[1,"two"]}})");
}

}  // namespace

namespace {

// A lone double, so that each text below tests number conversion and nothing else.
struct Precise {
    double value = 0;
};
BOOST_DESCRIBE_STRUCT(Precise, (), (value))

TEST(JsonRead, FractionalNumbersAreCorrectlyRounded) {
    // These include the largest finite double, the smallest normal one, and 0.30000000000000004,
    // the double next above 0.3; a conversion that is off by one last bit gives a different value.
    const char* const texts[] = {
        "55555554555555555555555555555555555555555555555555555555555555555555555555555552.5",
        "0.30000000000000004",
        "1.7976931348623157e308",
        "2.2250738585072014e-308",
        "5.555555545555556e+88",
        "123456789012345678901234567890.123456789"};
    for (const char* text : texts) {
        // strtod supplies the reference value, and the comparisons below allow no tolerance.
        const double expected = std::strtod(text, nullptr);
        const auto bare = J::Read<Precise>(std::string(R"({"value":)") + text + "}");
        ASSERT_TRUE(bare) << text;
        EXPECT_EQ(bare->value, expected) << text;
        // Quoted numbers must come out the same as bare ones, so both forms need equally exact
        // conversion.
        const auto quoted = J::Read<Precise>(std::string(R"({"value":")") + text + "\"}");
        ASSERT_TRUE(quoted) << text;
        EXPECT_EQ(quoted->value, expected) << text;
        // What the writer makes of it reads back to the same double.
        const auto again = J::Read<Precise>(J::Write(*bare));
        ASSERT_TRUE(again) << text;
        EXPECT_EQ(again->value, expected) << J::Write(*bare);
    }
}

}  // namespace

namespace ThrowFixture {
// Exists to have a conversion that throws; see the EnumText specialization below.
enum class Mood { Calm = 0 };
struct WithMood {
    Mood mood = Mood::Calm;
};
BOOST_DESCRIBE_STRUCT(WithMood, (), (mood))
}  // namespace ThrowFixture

// Specializing EnumText makes the enum travel as text. The specialization has to be visible before
// the first Read of a struct that uses the enum, hence its place ahead of the test.
template <>
struct Korvell::Common::Json::EnumText<ThrowFixture::Mood> {
    static std::string_view ToText(ThrowFixture::Mood) { return "calm"; }
    // Throws for any input, even for "calm", which ToText produces, so the failure cannot be
    // mistaken for an unknown word.
    static std::optional<ThrowFixture::Mood> FromText(std::string_view) {
        throw std::runtime_error("bad table");
    }
};

namespace {

TEST(JsonRead, FailureInsideAConversionIsAnErrorNotAnException) {
    std::string error;
    std::optional<ThrowFixture::WithMood> read;
    // An exception from user conversion code must be caught inside Read, which then returns no
    // value and carries the exception's text into the error message.
    EXPECT_NO_THROW(read = Korvell::Common::Json::Read<ThrowFixture::WithMood>(R"({"mood":"calm"})", &error));
    EXPECT_FALSE(read);
    EXPECT_NE(error.find("bad table"), std::string::npos) << error;
}

}  // namespace
