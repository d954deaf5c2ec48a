/*
 * Pins the text names and numeric values of the pawn colours in both directions. Anything that is
 * not an exact match, or is out of range, must come back as none.
 */
#include "games/ludo/board/PawnType.h"

#include <gtest/gtest.h>

#include <string_view>

namespace Korvell::Games::Ludo {
namespace {

TEST(PawnType, WireNamesParseCaseSensitivelyAndRoundTrip) {
    struct Case {
        std::string_view text;
        PawnType expected;
    };
    // The explicit length of 5 keeps the embedded NUL and the x after it. Built from the literal
    // alone, the view would end at "red" and parse as a valid colour.
    const Case cases[] = {
        {"blue", PawnType::blue},   {"red", PawnType::red},
        {"green", PawnType::green}, {"yellow", PawnType::yellow},
        {"Blue", PawnType::none},   {"RED", PawnType::none},
        {"", PawnType::none},       {"none", PawnType::none},
        {" red", PawnType::none},   {"red ", PawnType::none},
        {"purple", PawnType::none}, {std::string_view("red\0x", 5), PawnType::none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParsePawnType(c.text), c.expected) << "'" << c.text << "'";
    }
    for (PawnType t : {PawnType::blue, PawnType::red, PawnType::green, PawnType::yellow}) {
        EXPECT_EQ(ParsePawnType(PawnTypeName(t)), t);
    }
    // Converting from an index relies on these values, so reordering the enum would break it.
    EXPECT_EQ(static_cast<int>(PawnType::blue), 0);
    EXPECT_EQ(static_cast<int>(PawnType::yellow), 3);
    EXPECT_EQ(static_cast<int>(PawnType::none), 4);
    EXPECT_EQ(PawnTypeName(PawnType::none), "none");
    // A value outside the enum still gets a name.
    EXPECT_EQ(PawnTypeName(static_cast<PawnType>(17)), "none");
    EXPECT_EQ(PawnTypeFromIndex(2), PawnType::green);
    EXPECT_EQ(PawnTypeFromIndex(4), PawnType::none);
    EXPECT_EQ(PawnTypeFromIndex(-1), PawnType::none);
    EXPECT_FALSE(IsPlayable(PawnType::none));
}

}  // namespace
}  // namespace Korvell::Games::Ludo
