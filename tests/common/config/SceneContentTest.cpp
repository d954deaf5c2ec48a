// The build configurations as data: environment names and the shipped scene content.
#include "common/config/BuildEnv.h"
#include "common/config/SceneContent.h"
#include "common/json/JsonRecord.h"

#include <boost/describe/class.hpp>

#include <gtest/gtest.h>

namespace Korvell::Common::Configuration {
namespace {

TEST(BuildEnvTest, NamesMatchIgnoringCase) {
    const std::pair<const char*, BuildEnv> cases[] = {{"tovik", BuildEnv::tovik}, {"DEV", BuildEnv::dev},
                                                      {"Qa", BuildEnv::qa},       {"QA2", BuildEnv::qa2},
                                                      {"prod", BuildEnv::prod},   {"Dr", BuildEnv::dr}};
    for (const auto& [name, env] : cases) {
        EXPECT_EQ(ParseBuildEnv(name), env) << name;
    }
    // Near misses are refused too: a leading space is not trimmed, and qa3 does not fall back to
    // qa.
    for (const char* name : {"", "staging", "qa3", " dev"}) {
        EXPECT_FALSE(ParseBuildEnv(name)) << name;
    }
    EXPECT_EQ(BuildEnvName(BuildEnv::qa2), "qa2");
    // A value outside the enumeration gives an empty name, so callers need no range check first.
    EXPECT_EQ(BuildEnvName(static_cast<BuildEnv>(42)), "");
}

struct EnvEntry {
    BuildEnv env = BuildEnv::tovik;
    std::string socketURL;
};
BOOST_DESCRIBE_STRUCT(EnvEntry, (), (env, socketURL))
struct GameSection {
    // Starting from zero lets the test see that a positive version really came from the content.
    float assetBundleVersion = 0;
    std::vector<EnvEntry> configs;
};
BOOST_DESCRIBE_STRUCT(GameSection, (), (assetBundleVersion, configs))

TEST(SceneContentTest, ShippedContentServesEveryEnvironmentOfEveryGameOnLoopback) {
    // The content is shared by the whole process, so the test selects the shipped one itself and
    // does not depend on what ran before.
    SceneContent::UseDefault();
    for (const char* game : {"ludo", "carrom", "pool"}) {
        SCOPED_TRACE(game);
        const auto text = SceneContent::SectionText(game);
        ASSERT_TRUE(text);
        std::string error;
        const auto section = Json::Read<GameSection>(*text, &error);
        ASSERT_TRUE(section) << error;
        EXPECT_GT(section->assetBundleVersion, 0.0f);
        // One entry for each of the six environment names checked in BuildEnvTest.
        EXPECT_EQ(section->configs.size(), 6u);
        for (const EnvEntry& entry : section->configs) {
            // A prefix check: the loopback address is fixed, the port is left open.
            EXPECT_EQ(entry.socketURL.rfind("ws://127.0.0.1:", 0), 0u) << entry.socketURL;
        }
    }
    EXPECT_TRUE(SceneContent::SectionText("launcher"));
    EXPECT_FALSE(SceneContent::SectionText("chess"));
}

TEST(SceneContentTest, AReplacementMustBeAnObjectOfSectionsAndFailureKeepsTheCurrent) {
    SceneContent::UseDefault();
    // The last three are an array where an object is needed, a section that is a number, and JSON
    // that breaks off early.
    for (const char* bad : {"", "nope", "[]", R"({"ludo":3})", R"({"ludo":{)"}) {
        std::string error;
        EXPECT_FALSE(SceneContent::LoadText(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // Five refused loads later, the shipped ludo section must still be there.
    EXPECT_TRUE(SceneContent::SectionText("ludo"));
    std::string error;
    EXPECT_FALSE(SceneContent::LoadFile("/nonexistent/korvell.json", &error));
    EXPECT_NE(error.find("/nonexistent/korvell.json"), std::string::npos);

    ASSERT_TRUE(SceneContent::LoadText(R"({"ludo":{"assetBundleVersion":2}})", &error)) << error;
    EXPECT_EQ(*SceneContent::SectionText("ludo"), R"({"assetBundleVersion":2})");
    // A successful load replaces the content as a whole. It is not merged, so the launcher section
    // goes away until UseDefault brings it back.
    EXPECT_FALSE(SceneContent::SectionText("launcher"));
    SceneContent::UseDefault();
    EXPECT_TRUE(SceneContent::SectionText("launcher"));
}

}  // namespace
}  // namespace Korvell::Common::Configuration
