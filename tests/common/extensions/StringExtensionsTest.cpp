/*
 * Checks the comparison that ignores ASCII letter case and the matching lowering function. A table
 * runs each pair of texts in both orders, and a separate test covers absent texts given as null
 * pointers or empty optionals.
 */
#include "common/extensions/StringExtensions.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

namespace {

using Korvell::Common::StringExtensions;

struct Case {
    const char* a;
    const char* b;
    bool equal;
};
// Names the case in test listings.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.a << "\" vs \"" << c.b << '"';
}

class IsEqualsIgnoreCaseTable : public ::testing::TestWithParam<Case> {};

TEST_P(IsEqualsIgnoreCaseTable, Compares) {
    const Case& c = GetParam();
    EXPECT_EQ(StringExtensions::IsEqualsIgnoreCase(std::string(c.a), std::string(c.b)), c.equal);
    // Swaps the arguments to show that the order does not matter, and passes the C strings
    // directly instead of as std::string.
    EXPECT_EQ(StringExtensions::IsEqualsIgnoreCase(c.b, c.a), c.equal);
}

// The last two pairs differ only in bit 0x20, just as "A" (0x41) and "a" (0x61) do: "[" is 0x5B
// and "{" is 0x7B. Folding by that bit without checking for a letter would wrongly make them
// equal.
INSTANTIATE_TEST_SUITE_P(Texts, IsEqualsIgnoreCaseTable,
                         ::testing::Values(Case{"turnchange", "TurnChange", true},
                                           Case{"diceRolled", "dicerolled", true},
                                           Case{"9BALLPOOL_regular", "9ballpool_REGULAR", true},
                                           Case{"", "", true}, Case{"cona", "rcona", false},
                                           Case{"cona", "con", false}, Case{"a_b", "a-b", false},
                                           Case{"[", "{", false},  // not folded
                                           Case{"@", "`", false}));

TEST(IsEqualsIgnoreCase, AbsentTexts) {
    const std::string empty;
    const std::string name = "Ann";
    // The cast selects the pointer overload, which two bare nullptr arguments would not clearly
    // do. Two absent texts are equal, but an absent text differs from an empty one.
    EXPECT_TRUE(StringExtensions::IsEqualsIgnoreCase(static_cast<const std::string*>(nullptr), nullptr));
    EXPECT_FALSE(StringExtensions::IsEqualsIgnoreCase(&empty, nullptr));
    EXPECT_FALSE(StringExtensions::IsEqualsIgnoreCase(nullptr, &name));
    EXPECT_TRUE(
        StringExtensions::IsEqualsIgnoreCase(std::optional<std::string>(), std::optional<std::string>()));
    EXPECT_FALSE(
        StringExtensions::IsEqualsIgnoreCase(std::optional<std::string>(""), std::optional<std::string>()));
    EXPECT_TRUE(StringExtensions::IsEqualsIgnoreCase(std::optional<std::string>("ANN"),
                                                     std::optional<std::string>("ann")));
}

}  // namespace

TEST(StringExtensionsLower, LowersAsciiLettersOnly) {
    // "Ä" lies outside ASCII and must come through unchanged, as must digits and punctuation.
    EXPECT_EQ(Korvell::Common::StringExtensions::ToLowerAscii("ReceiveMessage-ÄB_9z"), "receivemessage-Äb_9z");
    EXPECT_EQ(Korvell::Common::StringExtensions::ToLowerAscii(""), "");
}
