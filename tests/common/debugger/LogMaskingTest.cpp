/*
 * Checks that LogMasking::MaskAuthToken replaces the token's value with three asterisks and leaves
 * the text around it alone. A table covers the forms a token can take in a log line: JSON, JSON
 * embedded in a JSON string, query strings, plain text and lines that break off early. A second
 * test cuts one sample line at every length and looks for pieces of the token in the result.
 */
#include "common/debugger/LogMasking.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using Korvell::Common::Debugger::LogMasking;

struct MaskCase {
    // Becomes part of the test's name through the generator below, so it must be unique and hold
    // only letters, digits or underscores.
    const char* name;
    std::string input;
    std::string expected;
};
// Names the case in test listings.
void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class MaskAuthTokenTable : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskAuthTokenTable, MasksValueKeepsRest) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(LogMasking::MaskAuthToken(c.input), c.expected);
}

// Quoted values keep their quotes, while numbers, objects, arrays and null become bare asterisks,
// so the masked text need not be valid JSON. The end of the value depends on its form: an escaped
// quote does not close a string, a brace inside a string does not close an object, and "&" or a
// space ends an unquoted value. The key must match as a whole and be followed by a value, which is
// why auth_token_expiry and a mere mention of auth_token stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Forms, MaskAuthTokenTable,
    ::testing::Values(
        MaskCase{"JsonString", R"({"a":1,"auth_token":"abc","b":"x"})",
                 R"({"a":1,"auth_token":"***","b":"x"})"},
        MaskCase{"CamelWithSpaces", R"({"authToken" : "abc"})", R"({"authToken" : "***"})"},
        MaskCase{"AnyCase", R"({"AuthToken":"abc"})", R"({"AuthToken":"***"})"},
        MaskCase{"EscapedQuoteInside", R"({"auth_token":"ab\"c,\"d","n":2})",
                 R"({"auth_token":"***","n":2})"},
        MaskCase{"EscapedBackslashAtEnd", R"({"auth_token":"ab\\","n":2})", R"({"auth_token":"***","n":2})"},
        MaskCase{"Number", R"({"auth_token":12345,"n":2})", R"({"auth_token":***,"n":2})"},
        MaskCase{"NumberLast", R"({"auth_token": 12345})", R"({"auth_token": ***})"},
        MaskCase{"ObjectValue", R"({"auth_token":{"v":"s}ecret"},"n":2})", R"({"auth_token":***,"n":2})"},
        MaskCase{"ArrayValue", R"({"auth_token":["a","b"],"n":2})", R"({"auth_token":***,"n":2})"},
        MaskCase{"Nested", R"({"user":{"authToken":"abc"},"auth_token":"def"})",
                 R"({"user":{"authToken":"***"},"auth_token":"***"})"},
        MaskCase{"Repeated", R"([{"auth_token":"a"},{"auth_token":"b"}])",
                 R"([{"auth_token":"***"},{"auth_token":"***"}])"},
        MaskCase{"EmbeddedEscapedJson", R"({"data":"{\"auth_token\":\"abc\",\"x\":1}"})",
                 R"({"data":"{\"auth_token\":\"***\",\"x\":1}"})"},
        MaskCase{"EmbeddedWithInnerQuote", R"({"data":"{\"auth_token\":\"a\\\"b\",\"x\":1}"})",
                 R"({"data":"{\"auth_token\":\"***\",\"x\":1}"})"},
        MaskCase{"QueryString", "auth_token=abc&game=ludo", "auth_token=***&game=ludo"},
        MaskCase{"QueryStringLast", "x=1&authToken=abc", "x=1&authToken=***"},
        MaskCase{"ColonText", "authToken: abc next", "authToken: *** next"},
        MaskCase{"TruncatedString", R"({"auth_token":"abcdef)", R"({"auth_token":"***)"},
        MaskCase{"TruncatedEscape", R"({"auth_token":"abc\)", R"({"auth_token":"***)"},
        MaskCase{"TruncatedObject", R"({"auth_token":{"v":"abc)", R"({"auth_token":***)"},
        MaskCase{"EmptyValue", R"({"auth_token":""})", R"({"auth_token":"***"})"},
        MaskCase{"KeyOnlyAsText", R"({"msg":"auth_token","v":"abc"})", R"({"msg":"auth_token","v":"abc"})"},
        MaskCase{"LongerKeyUntouched", R"({"auth_token_expiry":"5"})", R"({"auth_token_expiry":"5"})"},
        MaskCase{"NoToken", R"({"player_name":"bob"})", R"({"player_name":"bob"})"},
        MaskCase{"SingleQuoted", R"({'auth_token': 'abc', 'x': 'y'})", R"({'auth_token': '***', 'x': 'y'})"},
        MaskCase{"SingleQuotedEscape", R"({'authToken': 'a\'b', 'x': 1})", R"({'authToken': '***', 'x': 1})"},
        MaskCase{"NullValue", R"({"auth_token":null})", R"({"auth_token":***})"}, MaskCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<MaskCase>& p) { return std::string(p.param.name); });

TEST(MaskAuthToken, NeverLeaksTokenAtAnyTruncation) {
    const std::string full =
        R"({"player":"p","auth_token":"s3cr3tT0k3n","data":"{\"authToken\":\"s3cr3tT0k3n\"}"})";
    // Runs from the empty string to the full text, both included. The first token starts at offset
    // 28, so n = 32 ends after its fourth character and n = 39 ends just before its closing quote;
    // masking has to work without that quote. Later cuts fall inside the escaped copy.
    for (std::size_t n = 0; n <= full.size(); ++n) {
        const std::string masked = LogMasking::MaskAuthToken(full.substr(0, n));
        // No 4-character piece of the token survives.
        EXPECT_EQ(masked.find("s3cr"), std::string::npos) << full.substr(0, n) << " -> " << masked;
        EXPECT_EQ(masked.find("T0k3n"), std::string::npos) << full.substr(0, n) << " -> " << masked;
    }
}

}  // namespace
