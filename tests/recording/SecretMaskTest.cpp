// What a recording may keep of a secret: the token and every cookie value are masked in
// every shape they reach the recorder in; texts without secrets pass byte for byte.
#include "recording/SecretMask.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Korvell::Recording::SecretMask;

// A text as it reaches the mask and the exact text that must come out.
struct Case {
    const char* name;
    std::string text;
    std::string masked;
};

class SecretMaskText : public ::testing::TestWithParam<Case> {};

TEST_P(SecretMaskText, Masks) {
    EXPECT_EQ(SecretMask::Text(GetParam().text), GetParam().masked);
}

// The mask has to work on more than well-formed JSON: frames, JSON escaped inside a string,
// key=value text, invalid bytes and a frame cut off within its value, where no closing quote is
// added. The rest keeps its spelling, so 79.99995 and 2E0 are not rewritten as other forms of the
// same numbers. An empty value stays empty, and a value that is not a string is replaced by the
// string "***", which keeps the JSON valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecretMaskText,
    ::testing::Values(
        Case{"TokenInAFrame", R"(con#{"authToken":"s3cret","gameId":"G1"})", R"(con#{"authToken":"***","gameId":"G1"})"},
        Case{"TokenInALaunchRecord", R"({"auth_token":"s3cret","n":2.5})", R"({"auth_token":"***","n":2.5})"},
        Case{"CookieKeys", R"({"awsalbcookie":"node-7","nodeIP":"ws://h/x","status":200})",
             R"({"awsalbcookie":"***","nodeIP":"ws://h/x","status":200})"},
        Case{"CookieInAFrame", R"(awsAlbCookie#{"gameId":"G1","cookie":"node-7"})",
             R"(awsAlbCookie#{"gameId":"G1","cookie":"***"})"},
        Case{"CookieInJsonInsideAString", R"({"data":"{\"awsAlbCookie\":\"node-7\"}"})",
             R"({"data":"{\"awsAlbCookie\":\"***\"}"})"},
        Case{"CookieFrameWithoutJson", "awsAlbCookie#node-7", "awsAlbCookie#***"},
        Case{"EmptyCookieStaysEmpty", R"({"awsalbcookie":"","x":1})", R"({"awsalbcookie":"","x":1})"},
        Case{"NothingToMaskIsUntouched", R"(turnchange#{"remainingTime":79.99995,"e":2E0})",
             R"(turnchange#{"remainingTime":79.99995,"e":2E0})"},
        Case{"TokenInText", "auth_token=s3cret&x=1", "auth_token=***&x=1"},
        // Bytes that are not UTF-8 make the body unreadable as JSON; the cookie goes all the same.
        Case{"CookieInABodyThatIsNotJson", "awsAlbCookie#{\"cookie\":\"node-7\",\"data\":\"\xff\"}",
             "awsAlbCookie#{\"cookie\":\"***\",\"data\":\"\xff\"}"},
        Case{"CookieInACutFrame", R"(rcona#{"awsAlbCookie":"node-7)", R"(rcona#{"awsAlbCookie":"***)"},
        Case{"CookieThatIsNotAString", R"({"cookie":12345,"x":1})", R"({"cookie":"***","x":1})"}),
    [](const auto& param) { return std::string(param.param.name); });

// The field's name decides first: under a secret's name the whole value goes, even without any key
// inside it. Under "cookies" the value is treated as a list and keeps its names. Under "text" the
// value is searched for secrets, so only the token inside the frame changes.
TEST(SecretMask, AFieldNamedAfterASecretIsMaskedWhole) {
    EXPECT_EQ(SecretMask::Field("awsAlbCookie", "node-7"), "***");
    EXPECT_EQ(SecretMask::Field("authToken", "tok"), "***");
    EXPECT_EQ(SecretMask::Field("auth_token", "tok"), "***");
    EXPECT_EQ(SecretMask::Field("awsAlbCookie", ""), "");
    EXPECT_EQ(SecretMask::Field("cookies", "AWSALB=node-7"), "AWSALB=***");
    EXPECT_EQ(SecretMask::Field("text", R"(con#{"authToken":"tok"})"), R"(con#{"authToken":"***"})");
    EXPECT_EQ(SecretMask::Field("playerName", "Asha"), "Asha");
}

TEST(SecretMask, CookieListKeepsNamesAndEmptyValues) {
    // In a list all values are masked, even that of gameId, which passes unmasked as a JSON key.
    EXPECT_EQ(SecretMask::CookieList("gameId=G1; AWSALB=node-7"), "gameId=***; AWSALB=***");
    // An empty value has nothing to hide and gets no stars, so the result still shows that the
    // cookie was empty.
    EXPECT_EQ(SecretMask::CookieList("AWSALB="), "AWSALB=");
    EXPECT_EQ(SecretMask::CookieList(""), "");
}

}  // namespace
