// Opening and closing the view with and without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/view/View.h"
#include "engine/view/ViewTestSupport.h"

namespace Korvell::View {
namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
  public:
    // A null value removes the variable, which is not the same as setting it to an empty text.
    void Set(const char* name, const char* value) {
        // Comes before the change: read afterwards, the environment would give back the new value
        // and the old one would be lost.
        Remember(name);
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

  private:
    void Remember(const char* name) {
        // The pointer refers to the environment's own storage, which a later setenv or unsetenv
        // may overwrite, so the text is copied into a string at once.
        const char* v = std::getenv(name);
        // nullopt records that the variable was not set at all, so an unset variable and an empty
        // one stay distinct.
        saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Adds nothing of its own. The list of logged errors that the tests look at comes from the engine
// fixture.
class ViewLifecycleTest : public Engine::Testing::EngineFixture {};

TEST_F(ViewLifecycleTest, WithoutADisplayAWindowIsRefusedWithAReasonAndNothingElseBreaks) {
    EnvGuard env;
    // Both display variables go and the driver name matches nothing, so opening a window fails
    // even on a desktop machine that has a screen.
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("SDL_VIDEODRIVER", "no-such-driver");
    std::string error;
    EXPECT_EQ(View::Open(View::Mode::Window, ViewConfig{}, &error), nullptr);
    EXPECT_NE(error.find("no window"), std::string::npos) << error;
    // Offscreen still works, opened and closed again and again.
    for (int i = 0; i < 3; ++i) {
        // Each view is destroyed at the end of its round, so the next Open starts after a full
        // close and would show any state a close had left behind.
        auto view = View::Open(View::Mode::Offscreen, ViewConfig{}, &error);
        ASSERT_NE(view, nullptr) << error;
        EXPECT_TRUE(view->PumpEvents());
        view->Render();
    }
    // With the made-up driver name gone, the answer now rests on the two missing display variables
    // alone.
    env.Set("SDL_VIDEODRIVER", nullptr);
    EXPECT_FALSE(View::DisplayAvailable());
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro itself under AddressSanitizer, while Clang answers through __has_feature.
// That query has its own nested #if because a preprocessor without it could not parse the call,
// even behind a defined() test on the same line.
#define KORVELL_VIEW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVELL_VIEW_ASAN 1
#endif
#endif

TEST_F(ViewLifecycleTest, AWindowOnTheOffscreenVideoDriverRendersAndTakesScreenshots) {
#ifdef KORVELL_VIEW_ASAN
    // SDL's offscreen video driver loads the system's EGL stack, which leaks at exit and
    // upsets the leak checker even in a bare SDL program; the drawing itself is covered
    // by the offscreen-target tests.
    GTEST_SKIP() << "not under AddressSanitizer";
#endif
    EnvGuard env;
    // Must be set before Open, since SDL picks its video driver when the video part starts.
    env.Set("SDL_VIDEODRIVER", "offscreen");
    Testing::MakeCamera(5);
    auto* dot = Engine::GameObject::Create("Dot")->AddComponent<Engine::SpriteRenderer>();
    dot->sprite = "Circle";
    dot->size = {4, 4};
    // Classify gives red here: green and blue are equal, so the hue is 0, and the saturation is
    // (220 - 40) / 220, about 0.82, well over its limit of 0.4.
    dot->color = Engine::Color::FromBytes(220, 40, 40);
    ViewConfig config;
    config.width = 180;
    config.height = 320;
    std::string error;
    auto view = View::Open(View::Mode::Window, config, &error);
    if (!view) {
        GTEST_SKIP() << "this SDL has no offscreen video driver: " << error;
    }
    // The offscreen driver named in the environment counts as a display, though nothing appears on
    // a screen.
    EXPECT_TRUE(View::DisplayAvailable());
    EXPECT_EQ(view->videoDriver(), "offscreen");
    EXPECT_TRUE(view->PumpEvents());
    view->Render();
    const std::string path = Testing::TempPng("window");
    ASSERT_TRUE(view->SaveScreenshot(path, &error)) << error;
    {
        Testing::Png png(path);
        // Stops here when the picture did not load, since size and pixels would then read as zeros
        // and hide the real cause.
        ASSERT_TRUE(png.ok());
        EXPECT_EQ(png.width(), 180);
        EXPECT_EQ(png.height(), 320);
        // (90, 160) is the middle of the 180 by 320 picture, which the dot covers.
        EXPECT_EQ(Testing::Classify(png.At(90, 160)), Testing::Hue::Red);
    }
    std::filesystem::remove(path);
    view.reset();
}

TEST_F(ViewLifecycleTest, BadSizesAndUnwritablePathsAreErrorsNotCrashes) {
    std::string error;
    ViewConfig bad;
    // Only the width is wrong. The height keeps its default, so a single zero side is enough for a
    // refusal.
    bad.width = 0;
    EXPECT_EQ(View::Open(View::Mode::Offscreen, bad, &error), nullptr);
    EXPECT_FALSE(error.empty());
    auto view = View::Open(View::Mode::Offscreen, ViewConfig{}, &error);
    ASSERT_NE(view, nullptr);
    // Empties the text left by the refused Open, so that the message checked below can only come
    // from the screenshot.
    error.clear();
    // The parent directory does not exist, so the file cannot be created, whatever the picture
    // holds.
    EXPECT_FALSE(view->SaveScreenshot("/nonexistent-dir/x/shot.png", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_FALSE(errors.empty()) << "the failure is logged";
}

TEST_F(ViewLifecycleTest, FontComesFromTheSettingThenTheEnvironmentThenTheSystemDefault) {
    EnvGuard env;
    env.Set("KORVELL_FONT", nullptr);
    ViewConfig config;
    // The same config object is asked three times and its answer follows the environment, so the
    // path is worked out at each call and not stored when the config is made.
    EXPECT_EQ(config.ResolvedFontPath(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    env.Set("KORVELL_FONT", "fonts/Other.ttf");
    EXPECT_EQ(config.ResolvedFontPath(), "fonts/Other.ttf");
    // KORVELL_FONT is still set at this point, which shows that the setting wins over it.
    config.fontPath = "mine.ttf";
    EXPECT_EQ(config.ResolvedFontPath(), "mine.ttf");
}

TEST_F(ViewLifecycleTest, AMissingFontLeavesTextOutButDrawsTheRest) {
    Testing::MakeCamera(5);
    auto* dot = Engine::GameObject::Create("Dot")->AddComponent<Engine::SpriteRenderer>();
    dot->sprite = "Circle";
    dot->size = {4, 4};
    // The hue is 60 * ((60 - 30) / 130 + 2), about 134, which lies in the green range of 70 to
    // 170.
    dot->color = Engine::Color::FromBytes(30, 160, 60);
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* label = Engine::GameObject::Create("Label");
    label->SetParent(canvas, false);
    label->AddComponent<Engine::Text>()->text = "hello";
    ViewConfig config;
    config.fontPath = "no-such-font.ttf";
    config.width = 90;
    config.height = 160;
    std::string error;
    auto view = View::Open(View::Mode::Offscreen, config, &error);
    ASSERT_NE(view, nullptr);
    const std::string path = Testing::TempPng("nofont");
    // A font that cannot be loaded does not make the screenshot fail. It shows only in the log
    // checked below.
    ASSERT_TRUE(view->SaveScreenshot(path, &error)) << error;
    Testing::Png png(path);
    // Ten pixels right of the middle of a picture 90 wide. A picture that failed to load would
    // read as black here, which is neutral and fails the check.
    EXPECT_EQ(Testing::Classify(png.At(45 + 10, 80)), Testing::Hue::Green);  // under the label
    ASSERT_FALSE(errors.empty());
    // The first logged error has to name the font file, so a reader of the log can tell which
    // setting to correct.
    EXPECT_NE(errors.front().find("no-such-font.ttf"), std::string::npos);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace Korvell::View
