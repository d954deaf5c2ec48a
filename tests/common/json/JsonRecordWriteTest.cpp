/*
 * Pins down the exact JSON text the writer makes from described structs, since whole strings are
 * compared, key order and number format included. Write is the plain form, in which an empty
 * optional becomes an empty value of its type; WriteGeneral writes null instead. WriteIndented
 * spreads the text over lines, and ToValue and ToValueGeneral give a Boost.JSON value in place of
 * text. The fixtures each isolate one matter: inheritance, floats, optionals, keys, enums or
 * free-form content.
 */
#include "common/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <ostream>

#include <boost/describe.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Fixture {

struct BaseModel {
    std::string gameId;
    int32_t turnId = 0;
    int32_t roundId = 0;
    std::string playerName;
    std::string activePlayer;
};
BOOST_DESCRIBE_STRUCT(BaseModel, (), (gameId, turnId, roundId, playerName, activePlayer))

struct SendMessage : BaseModel {
    std::string emojiId;
};
BOOST_DESCRIBE_STRUCT(SendMessage, (BaseModel), (emojiId))

struct DbLog : SendMessage {
    int64_t sendtime = 0;
};
// Names only the direct base; the fields of BaseModel are reached through SendMessage's own
// description.
BOOST_DESCRIBE_STRUCT(DbLog, (SendMessage), (sendtime))

struct Amounts {
    float betAmount = 0;
    double total = 0;
};
BOOST_DESCRIBE_STRUCT(Amounts, (), (betAmount, total))

struct Coin {
    std::string type;
    float x = 0;
};
BOOST_DESCRIBE_STRUCT(Coin, (), (type, x))

struct Nullables {
    // One optional of each kind, because the plain form writes a different empty value for text,
    // record, list, number and boolean.
    std::optional<std::string> assignedCoin;
    std::optional<Coin> firstHitCoin;
    std::optional<std::vector<Coin>> coins;
    std::optional<int32_t> score;
    std::optional<bool> flag;
};
BOOST_DESCRIBE_STRUCT(Nullables, (), (assignedCoin, firstHitCoin, coins, score, flag))

struct OddKeys {
    // C++ allows neither a keyword nor a leading digit as a member name, so an underscore is
    // added; the JSON keys are "class" and "8ball".
    std::string class_;
    int32_t _8ball = 0;
};
BOOST_DESCRIBE_STRUCT(OddKeys, (), (class_, _8ball))

enum class Side { Bottom = 0, Top = 1 };
enum class CoinType { White = 0, Black = 1 };

// Side has no EnumText and is written as its number, while CoinType has one and is written as
// text.
struct WithEnums {
    Side side = Side::Bottom;
    CoinType coin = CoinType::White;
    std::optional<CoinType> maybeCoin;
};
BOOST_DESCRIBE_STRUCT(WithEnums, (), (side, coin, maybeCoin))

struct FreeForm {
    std::map<std::string, int32_t> counts;
    boost::json::value extra;
    std::vector<std::string> names;
};
BOOST_DESCRIBE_STRUCT(FreeForm, (), (counts, extra, names))

struct Text {
    std::string value;
};
BOOST_DESCRIBE_STRUCT(Text, (), (value))

}  // namespace Fixture

// Must stand before the tests that write WithEnums, since a specialization has to be declared
// before its first use.
template <>
struct Korvell::Common::Json::EnumText<Fixture::CoinType> {
    static std::string_view ToText(Fixture::CoinType c) {
        // Anything other than Black is written as "white".
        return c == Fixture::CoinType::Black ? "black" : "white";
    }
    static std::optional<Fixture::CoinType> FromText(std::string_view t) {
        if (t == "white") {
            return Fixture::CoinType::White;
        }
        if (t == "black") {
            return Fixture::CoinType::Black;
        }
        // The match is exact, and no value tells the reader that the word is unknown.
        return std::nullopt;
    }
};

namespace {

using namespace Fixture;
namespace J = Korvell::Common::Json;

TEST(JsonWrite, InheritedFieldsFirstInDeclarationOrderUnsetAsEmpty) {
    DbLog log;
    log.emojiId = "5";
    log.turnId = 3;
    // Far above 2^53, so the digits survive only if the integer is not converted through a double.
    log.sendtime = 638400000000000000;
    EXPECT_EQ(J::Write(log),
              R"({"gameId":"","turnId":3,"roundId":0,"playerName":"","activePlayer":"","emojiId":"5",)"
              R"("sendtime":638400000000000000})");
}

struct FloatCase {
    float value;
    const char* text;
};
// Names the case in test listings.
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.text;
}

class JsonWriteFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(JsonWriteFloat, ShortestRoundTripWithoutExponentForOrdinaryValues) {
    Amounts a;
    a.betAmount = GetParam().value;
    EXPECT_EQ(J::Write(a), std::string(R"({"betAmount":)") + GetParam().text + R"(,"total":0})");
}

// At 1.5e10 neighbouring floats are 1024 apart, so the stored value is 15000000512 and is written
// in full. The small values mark the switch to an exponent: 0.000001 is still plain, 1e-7 is not.
// Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Values, JsonWriteFloat,
                         ::testing::Values(FloatCase{2.0f, "2"}, FloatCase{2.5f, "2.5"},
                                           FloatCase{0.1f, "0.1"}, FloatCase{-7.25f, "-7.25"},
                                           FloatCase{100000.0f, "100000"}, FloatCase{1.5e10f, "15000000512"},
                                           FloatCase{0.000001f, "0.000001"}, FloatCase{1e-7f, "1e-07"},
                                           FloatCase{-0.0f, "0"}, FloatCase{33.333332f, "33.333332"}));

TEST(JsonWrite, DoublesShortestAndNonFiniteAsZero) {
    Amounts a;
    a.total = 0.1;
    EXPECT_EQ(J::Write(a), R"({"betAmount":0,"total":0.1})");
    a.total = 1e21;
    EXPECT_EQ(J::Write(a), R"({"betAmount":0,"total":1e+21})");
    // JSON has no notation for NaN or infinity, so both become 0 and the output stays parseable.
    a.total = std::numeric_limits<double>::quiet_NaN();
    a.betAmount = std::numeric_limits<float>::infinity();
    EXPECT_EQ(J::Write(a), R"({"betAmount":0,"total":0})");
}

TEST(JsonWrite, EmptyOptionalsAreEmptyValuesPlainAndNullGeneral) {
    // The same empty object is written in both forms, so the two expected strings show the whole
    // difference between them.
    const Nullables none;
    EXPECT_EQ(J::Write(none), R"({"assignedCoin":"","firstHitCoin":{},"coins":[],"score":0,"flag":false})");
    EXPECT_EQ(J::WriteGeneral(none),
              R"({"assignedCoin":null,"firstHitCoin":null,"coins":null,"score":null,"flag":null})");

    Nullables some;
    some.assignedCoin = "white";
    some.firstHitCoin = Coin{"black", 1.5f};
    some.coins = std::vector<Coin>{{"red", 0}};
    some.score = 4;
    some.flag = true;
    // Once every optional holds a value, the plain and the general form must agree.
    const std::string expected =
        R"({"assignedCoin":"white","firstHitCoin":{"type":"black","x":1.5},"coins":[{"type":"red","x":0}],)"
        R"("score":4,"flag":true})";
    EXPECT_EQ(J::Write(some), expected);
    EXPECT_EQ(J::WriteGeneral(some), expected);
}

TEST(JsonWrite, EscapesTextKeepsUtf8) {
    Text t{"a\"b\\c\nd\te\x01 \xE2\x82\xB9"};
    EXPECT_EQ(J::Write(t), "{\"value\":\"a\\\"b\\\\c\\nd\\te\\u0001 \xE2\x82\xB9\"}");
}

TEST(JsonWrite, KeysThatAreNotIdentifiers) {
    OddKeys k{"vip", 3};
    EXPECT_EQ(J::Write(k), R"({"class":"vip","8ball":3})");
    // The reader applies the same key names as the writer, and still accepts the quoted 9 for an
    // integer.
    const auto back = J::Read<OddKeys>(R"({"class":"x","8ball":"9"})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->class_, "x");
    EXPECT_EQ(back->_8ball, 9);
}

TEST(JsonWrite, EnumsAsIntegersUnlessDeclaredAsText) {
    WithEnums e;
    e.side = Side::Top;
    e.coin = CoinType::Black;
    // The empty maybeCoin is written as "white" in the plain form, the text of the enumerator with
    // value 0, so the receiver cannot tell it from a real White; only the general form shows null.
    EXPECT_EQ(J::Write(e), R"({"side":1,"coin":"black","maybeCoin":"white"})");
    EXPECT_EQ(J::WriteGeneral(e), R"({"side":1,"coin":"black","maybeCoin":null})");
}

TEST(JsonWrite, MapsListsAndFreeFormValues) {
    FreeForm f;
    // Inserted as b, a but written as a, b, because std::map iterates in key order.
    f.counts = {{"b", 2}, {"a", 1}};
    // The null inside free-form content stays null even in the plain form, unlike an empty
    // optional.
    f.extra = boost::json::value{{"k", {1, 2.5, "x", nullptr, true}}};
    f.names = {"p1", "p2"};
    EXPECT_EQ(J::Write(f),
              R"({"counts":{"a":1,"b":2},"extra":{"k":[1,2.5,"x",null,true]},"names":["p1","p2"]})");
}

TEST(JsonWrite, IndentedForm) {
    Coin c{"white", 2};
    FreeForm f;
    f.names = {"p"};
    EXPECT_EQ(J::WriteIndented(c), "{\n  \"type\": \"white\",\n  \"x\": 2\n}");
    // An empty map stays on one line as {}, and a free-form value that was never set is null.
    EXPECT_EQ(J::WriteIndented(f),
              "{\n  \"counts\": {},\n  \"extra\": null,\n  \"names\": [\n    \"p\"\n  ]\n}");
}

TEST(JsonWrite, ToValueKeepsShortestFloats) {
    Amounts a;
    a.betAmount = 0.1f;
    const boost::json::value v = J::ToValue(a);
    ASSERT_TRUE(v.is_object());
    // 0.1f widened to double is about 0.10000000149, which this check would refuse; the value must
    // be the double nearest to the shortest text, 0.1.
    EXPECT_DOUBLE_EQ(v.at("betAmount").to_number<double>(), 0.1);
    EXPECT_TRUE(J::ToValueGeneral(Nullables{}).at("score").is_null());
}

}  // namespace
