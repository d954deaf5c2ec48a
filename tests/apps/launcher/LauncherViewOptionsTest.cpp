// The development host's view options: window or headless, and screenshots.
#include <gtest/gtest.h>

#include "LauncherOptions.h"

namespace Korvell::Apps {
namespace {

// A --screenshot opens a new entry, and a --screenshot-at sets the time of the entry opened just
// before it. Here a.png takes 2.5 and b.png takes 20, while end.png is followed by another
// --screenshot and so keeps an empty time.
TEST(LauncherViewOptionsTest, ScreenshotsPairWithTheTimeAfterThemAndMayRepeat) {
    std::string error;
    const auto o =
        LauncherOptions::Parse({"--headless", "--screenshot", "a.png", "--screenshot-at", "2.5",
                                "--screenshot", "end.png", "--screenshot", "b.png", "--screenshot-at", "20"},
                               &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_FALSE(o->window);
    ASSERT_EQ(o->screenshots.size(), 3u);
    EXPECT_EQ(o->screenshots[0].path, "a.png");
    EXPECT_EQ(o->screenshots[0].atSeconds, 2.5);
    EXPECT_EQ(o->screenshots[1].path, "end.png");
    EXPECT_FALSE(o->screenshots[1].atSeconds) << "without a time: the last frame";
    EXPECT_EQ(o->screenshots[2].path, "b.png");
    EXPECT_EQ(o->screenshots[2].atSeconds, 20.0);
    const auto w = LauncherOptions::Parse({"--window"}, &error);
    ASSERT_TRUE(w) << error;
    EXPECT_TRUE(w->window);
}

TEST(LauncherViewOptionsTest, MalformedViewOptionsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        // A fragment looked for inside the error, so the wording around it may change without
        // breaking the case.
        const char* says;
    };
    // In the second case the first --screenshot-at uses up a.png, so the second one has no file
    // left to pair with, just as if no --screenshot had come before it.
    const Case cases[] = {
        {{"--screenshot-at", "3"}, "--screenshot FILE before it"},
        {{"--screenshot", "a.png", "--screenshot-at", "3", "--screenshot-at", "4"},
         "--screenshot FILE before it"},
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--screenshot", "a.png", "--screenshot-at", "-1"}, "--screenshot-at needs a number"},
        {{"--screenshot", "a.png", "--screenshot-at", "soon"}, "--screenshot-at needs a number"},
        {{"--screenshot", "a.png", "--screenshot-at"}, "--screenshot-at needs a number"},
        {{"--window", "--headless"}, "exclude each other"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(LauncherOptions::Parse(c.args, &error)) << c.args.front();
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Korvell::Apps
