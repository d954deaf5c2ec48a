/*
 * Checks small websocket helpers through their public calls: handler lookup, cookie messages and
 * acknowledgements, Set-Cookie parsing, channel state comparison and random numbers. The handler
 * table is reached without an instance, so it outlives a single test. Tests that read it therefore
 * install their own handlers first, replacing whatever an earlier test left behind.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/JsonRecord.h"
#include "networking/threads/AppCommon.h"
#include "networking/websockets/ApplicationContext.h"
#include "networking/websockets/ChannelStatus.h"
#include "networking/websockets/SetCookieParser.h"
#include "networking/websockets/cookies/AwsAlbCookieAck.h"
#include "networking/websockets/cookies/CookieManager.h"

namespace Korvell::Networking::Websockets {
namespace {

// Handle stays empty because the tests compare only pointer identity and never dispatch a command.
class NamedHandler : public Handler {
  public:
    void Handle(const std::shared_ptr<Command>&) override {}
};

TEST(ApplicationContextTest, RegistersUnderLowerCaseNamesAndLooksUpExactly) {
    auto cona = std::make_shared<NamedHandler>();
    auto turn = std::make_shared<NamedHandler>();
    ApplicationContext::CreateHandlers({{"CONA", cona}, {"turnChange", turn}});

    EXPECT_EQ(ApplicationContext::GetHandler("cona"), cona);
    EXPECT_EQ(ApplicationContext::GetHandler("turnchange"), turn);
    EXPECT_EQ(ApplicationContext::GetHandler("CONA"), nullptr) << "lookups are exact; callers lower-case";
    EXPECT_EQ(ApplicationContext::GetHandler(""), nullptr);
}

TEST(ApplicationContextTest, TheLastRegistrationOwnsTheTable) {
    auto ludo = std::make_shared<NamedHandler>();
    auto carrom = std::make_shared<NamedHandler>();
    ApplicationContext::CreateHandlers({{"dicerolled", ludo}, {"g", ludo}});
    // "G" folds to the key "g" and so now yields carrom, while "dicerolled" is not repeated here;
    // its null lookup below shows that the second call replaces the table instead of merging into
    // it.
    ApplicationContext::CreateHandlers({{"strike", carrom}, {"G", carrom}});

    EXPECT_EQ(ApplicationContext::GetHandler("dicerolled"), nullptr);
    EXPECT_EQ(ApplicationContext::GetHandler("strike"), carrom);
    EXPECT_EQ(ApplicationContext::GetHandler("g"), carrom);
}

TEST(CookieManagerTest, BuildsTheCookieMessageWithItsFieldsInOrder) {
    EXPECT_EQ(Cookies::CookieManager::GetAwsAlbCookieData("LUDO-42", "abc/DEF+1=="),
              R"(awsAlbCookie#{"gameId":"LUDO-42","cookie":"abc/DEF+1=="})");
    // An empty game id is still written as a field, and quotes inside the cookie are escaped so
    // the JSON stays valid.
    EXPECT_EQ(Cookies::CookieManager::GetAwsAlbCookieData("", "say \"hi\""),
              R"(awsAlbCookie#{"gameId":"","cookie":"say \"hi\""})");
}

TEST(CookieManagerTest, ReadsTheServersAcknowledgement) {
    Common::Json::ReadError error;
    // The unknown key "extra" must not make the read fail.
    auto ack = Common::Json::Read<Cookies::AwsAlbCookieAck>(
        R"({"awsAlbCookie":"xyz","hostAdd":"10.0.0.7","extra":1})", &error);
    ASSERT_TRUE(ack.has_value()) << error.message;
    EXPECT_EQ(ack->awsAlbCookie, "xyz");
    EXPECT_EQ(ack->hostAdd, "10.0.0.7");
}

TEST(SetCookieParserTest, ReadsNameAndValueOfOneSetCookieHeader) {
    struct Case {
        const char* header;
        std::optional<HttpCookie> expected;
    };
    // Only the first '=' separates name from value, so "a=b=c" survives whole, while text from ';'
    // on is dropped. An empty value is a valid cookie, but a missing '=' or an empty name gives
    // nullopt. In "a\x01z" the escape ends at 'z' because that is no hex digit; a letter from a to
    // f there would be absorbed into it.
    const std::vector<Case> cases = {
        {"AWSALB=abc; Expires=Tue, 29 Dec 2026 10:00:00 GMT; Path=/", HttpCookie{"AWSALB", "abc"}},
        {"  AWSALBCORS = a=b=c ;Secure", HttpCookie{"AWSALBCORS", "a=b=c"}},
        {"quoted=\"v 1\"", HttpCookie{"quoted", "v 1"}},
        {"empty=", HttpCookie{"empty", ""}},
        {"novalue", std::nullopt},
        {"=orphan", std::nullopt},
        {"", std::nullopt},
        {"bad name=1", std::nullopt},
        {"ctl=a\x01z", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetCookieParser::Parse(c.header), c.expected) << c.header;
    }
}

TEST(ChannelStatusTest, StatesCompareIgnoringCase) {
    EXPECT_TRUE(ChannelStatus::IsSame("connected", ChannelStatus::Connected));
    EXPECT_TRUE(ChannelStatus::IsSame("UNREG", ChannelStatus::UnReg));
    EXPECT_TRUE(ChannelStatus::IsSame("", ChannelStatus::Empty));
    // Ignoring case does not loosen the match to a prefix.
    EXPECT_FALSE(ChannelStatus::IsSame("Close", ChannelStatus::Closed));
}

TEST(AppCommonTest, RandomNumbersAreNonNegative) {
    // Repeated draws only sample the range, so a pass is evidence, not proof.
    for (int i = 0; i < 200; ++i) {
        EXPECT_GE(AppCommon::GetRandomNumber(), 0);
    }
}

}  // namespace
}  // namespace Korvell::Networking::Websockets
