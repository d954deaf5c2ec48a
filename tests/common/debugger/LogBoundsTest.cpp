/*
 * Checks how LogBounds::Cut shortens log text, with a table of input and expected pairs fed to one
 * parameterized test. A quoted value has one byte bound and the whole line another, and each cut
 * leaves a marker with the number of bytes removed. Lengths are built from the two constants; the
 * rows with fixed lengths of 2000 and 3000 need a value bound below those.
 */
#include "common/debugger/LogBounds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Korvell::Common::Debugger::LogBounds;

constexpr std::size_t kValue = LogBounds::kMaxValueBytes;
constexpr std::size_t kLine = LogBounds::kMaxLineBytes;

// The marker spelt out here rather than taken from LogBounds, so a wrong marker fails.
std::string Cut(std::size_t bytes) {
    return "\xE2\x80\xA6[cut " + std::to_string(bytes) + " bytes]";
}
std::string X(std::size_t n) {
    return std::string(n, 'x');
}

struct BoundCase {
    std::string name;
    std::string input;
    std::string expected;
};
// Names the case in test listings.
void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<BoundCase> Cases() {
    std::string manyValues;  // 30 values of kValue bytes: each within its bound, the line not
    for (int i = 0; i < 30; ++i) {
        manyValues += "\"" + X(kValue) + "\",";
    }
    std::string twoByteRun;  // "é" repeated; after one "x", byte kValue falls inside a character
    for (std::size_t i = 0; i < kValue; ++i) {
        twoByteRun += "\xC3\xA9";
    }
    // The count in the marker includes bytes given up to keep a character or escape whole. One "x"
    // plus kValue two-byte characters is 2 * kValue + 1 bytes; with an even kValue the bound
    // splits a character, so kValue - 1 bytes stay and kValue + 2 go. A backslash pair starting on
    // the last allowed byte goes as a whole, giving 2 + 10 = 12. An escaped quote counts as two
    // bytes of its value.
    return {
        {"ShortLineUnchanged", R"(con#{"player_name":"ann","seat":2})", R"(con#{"player_name":"ann","seat":2})"},
        {"ValueAtTheBoundUnchanged", "{\"a\":\"" + X(kValue) + "\",\"b\":1}",
         "{\"a\":\"" + X(kValue) + "\",\"b\":1}"},
        {"LongValueCutTheRestKept", "callNativeMethod : data : {\"player_name\":\"" + X(kValue + 976) +
                                        "\",\"seat\":2,\"x\":\"" + X(kValue + 1) + "\"}",
         "callNativeMethod : data : {\"player_name\":\"" + X(kValue) + Cut(976) + "\",\"seat\":2,\"x\":\"" +
             X(kValue) + Cut(1) + "\"}"},
        {"EscapedQuoteDoesNotEndTheValue", "{\"a\":\"\\\"" + X(2000) + "\",\"b\":1}",
         "{\"a\":\"\\\"" + X(kValue - 2) + Cut(2002 - kValue) + "\",\"b\":1}"},
        {"NoHalfCharacterBeforeTheMarker", "\"x" + twoByteRun + "\"",
         "\"x" + twoByteRun.substr(0, kValue - 2) + Cut(kValue + 2) + "\""},
        {"NoLoneBackslashBeforeTheMarker", "\"" + X(kValue - 1) + "\\\\" + X(10) + "\"",
         "\"" + X(kValue - 1) + Cut(12) + "\""},
        {"UnclosedValueCut", "frame \"" + X(3000), "frame \"" + X(kValue) + Cut(3000 - kValue)},
        {"LongUnquotedLineCut", X(kLine + 3616), X(kLine) + Cut(3616)},
        {"ManyValuesCutAtTheLineBound", manyValues, manyValues.substr(0, kLine) + Cut(manyValues.size() - kLine)},
    };
}

class LogBoundsTable : public ::testing::TestWithParam<BoundCase> {};

TEST_P(LogBoundsTable, CutsAtTheDocumentedLengthsWithAMarker) {
    const BoundCase& c = GetParam();
    EXPECT_EQ(LogBounds::Cut(c.input), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, LogBoundsTable, ::testing::ValuesIn(Cases()));

}  // namespace
