// The board's wire records through the shared JSON layer.
#include <gtest/gtest.h>

#include "common/json/JsonRecord.h"
#include "games/carrom/protocol/Coin.h"
#include "games/carrom/protocol/CoinType.h"
#include "games/carrom/protocol/Striker.h"

namespace Korvell::Games::Carrom {
namespace {

TEST(CarromRecordsTest, CoinAndStrikerWriteTheirKeysInOrderAndReadBack) {
    Coin c;
    c.id = 18;
    c.color = "Red";
    c.pos = {0.5f, -1.25f};
    c.isPocketed = true;
    // The whole text is compared, so the order of the keys and the way numbers are written count
    // too.
    EXPECT_EQ(Common::Json::Write(c), R"({"id":18,"color":"Red","pos":{"x":0.5,"y":-1.25},"isPocketed":true})");
    const auto back = Common::Json::Read<Coin>(Common::Json::Write(c));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pos, c.pos);
    EXPECT_EQ(back->color, "Red");

    Striker s;
    s.pos = {0.1f, -2.3f};
    // 0.1f and -2.3f have no exact binary form, so they must be written as short float texts.
    // Widened to double, the first would come out as 0.10000000149.
    EXPECT_EQ(Common::Json::Write(s), R"({"pos":{"x":0.1,"y":-2.3},"isPocketed":false})");
    // The server may quote numbers and booleans and leave keys out.
    const auto read = Common::Json::Read<Striker>(R"({"pos":{"x":"1.5"},"isPocketed":"true","extra":1})");
    ASSERT_TRUE(read);
    // The missing y reads as 0, the quoted "1.5" as a number, and the unknown key "extra" does not
    // make the read fail.
    EXPECT_EQ(read->pos, (CoinVector2{1.5f, 0.0f}));
    EXPECT_TRUE(read->isPocketed);
}

TEST(CarromRecordsTest, CoinTypeNamesAreTheWireTexts) {
    EXPECT_EQ(CoinTypeName(CoinType::White), "White");
    EXPECT_EQ(CoinTypeName(CoinType::Black), "Black");
    EXPECT_EQ(CoinTypeName(CoinType::Red), "Red");
    EXPECT_EQ(ParseCoinType("Black"), CoinType::Black);
    // The names are matched by case, and an unknown one gives no type instead of a default.
    EXPECT_EQ(ParseCoinType("black"), std::nullopt);
}

}  // namespace
}  // namespace Korvell::Games::Carrom
