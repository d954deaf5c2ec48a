// The device services a host feeds through the C interface, as the game reads them, and
// the device calls the game makes back through the host's methods.
#include "host/ModuleFixture.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <thread>
#include <vector>

namespace Korvell::Host::Testing {
namespace {

using Engine::Platform;
using Engine::Rect;

using HostDeviceTest = ModuleFixture;

TEST_F(HostDeviceTest, SizeAndInsetsGiveTheSafeAreaAndItFollowsARotation) {
    ASSERT_EQ(korvell_set_screen_size(module, 1080, 2400), KORVELL_OK);
    EXPECT_EQ(Platform::screen().safeArea(), (Rect{0, 0, 1080, 2400})) << "no insets: the whole screen";
    // A 90-pixel notch at the top and a 48-pixel gesture bar at the bottom.
    ASSERT_EQ(korvell_set_safe_area_insets(module, 0, 90, 0, 48), KORVELL_OK);
    EXPECT_EQ(Platform::screen().width(), 1080);
    EXPECT_EQ(Platform::screen().height(), 2400);
    EXPECT_EQ(Platform::screen().safeArea(), (Rect{0, 48, 1080, 2400 - 90 - 48}));
    // Turned to landscape: the host reports the new size and insets, and the area follows
    // the size even before the new insets arrive.
    ASSERT_EQ(korvell_set_screen_size(module, 2400, 1080), KORVELL_OK);
    EXPECT_EQ(Platform::screen().safeArea(), (Rect{0, 48, 2400, 1080 - 90 - 48}));
    ASSERT_EQ(korvell_set_safe_area_insets(module, 90, 0, 0, 30), KORVELL_OK);
    EXPECT_EQ(Platform::screen().safeArea(), (Rect{90, 30, 2400 - 90, 1080 - 30}));
    ASSERT_EQ(korvell_set_orientation(module, KORVELL_ORIENTATION_LANDSCAPE_LEFT), KORVELL_OK);
    EXPECT_EQ(Platform::screen().orientation(), Engine::ScreenOrientation::LandscapeLeft);
    // Insets larger than the screen leave an empty area, never a negative one.
    ASSERT_EQ(korvell_set_safe_area_insets(module, 2000, 0, 2000, 0), KORVELL_OK);
    EXPECT_EQ(Platform::screen().safeArea().width, 0.0f);
}

TEST_F(HostDeviceTest, TheGamesSleepRequestsReachTheHostOnlyWhenTheWishChanges) {
    auto& screen = Platform::screen();
    screen.SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    screen.SetSleepTimeout(Engine::SleepTimeout::NeverSleep);  // the same wish again: not repeated
    screen.SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
    screen.SetSleepTimeout(30);  // still "let it sleep"
    screen.SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(received.keepAwake, (std::vector<int>{1, 0, 1}));
    ASSERT_EQ(korvell_set_keep_awake_method(module, nullptr, nullptr), KORVELL_OK);
    screen.SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
    EXPECT_EQ(received.keepAwake.size(), 3u) << "removed: nothing more is reported";
}

TEST_F(HostDeviceTest, ALaunchKeepsTheScreenOnThroughTheHost) {
    ASSERT_EQ(korvell_call_from_platform(module, Record("dev", "1").c_str()), KORVELL_OK);
    RunSeconds(1.5f);  // the game's scene has started
    ASSERT_FALSE(received.keepAwake.empty());
    EXPECT_EQ(received.keepAwake.back(), 1);
}

TEST_F(HostDeviceTest, EachPulseOfTheMotorIsOneCallOfTheVibrateMethod) {
    Platform::haptics().Vibrate();
    Platform::haptics().Vibrate();
    EXPECT_EQ(received.vibrations, 2);
    ASSERT_EQ(korvell_set_vibrate_method(module, nullptr, nullptr), KORVELL_OK);
    Platform::haptics().Vibrate();
    EXPECT_EQ(received.vibrations, 2);
}

TEST_F(HostDeviceTest, AfterDestroyTheDesktopServicesAreBack) {
    ASSERT_EQ(korvell_set_reachability(module, KORVELL_REACHABILITY_NONE), KORVELL_OK);
    ASSERT_EQ(korvell_set_screen_size(module, 500, 600), KORVELL_OK);
    ASSERT_EQ(korvell_destroy(module), KORVELL_OK);
    module = nullptr;
    EXPECT_EQ(Platform::reachability().internetReachability(),
              Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Platform::screen().width(), 1080);
    Platform::haptics().Vibrate();
    EXPECT_EQ(received.vibrations, 0) << "the old host method is not called";
}

// A button near the top of a 1000×2000 screen: engine rectangle (100,1800)-(300,1900),
// which the host sees at rows 100 to 200 from the top.
class HostTouchTest : public ModuleFixture {
  protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        ASSERT_EQ(korvell_set_screen_size(module, 1000, 2000), KORVELL_OK);
        Engine::GameObject* canvas = Engine::GameObject::Create("canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* o = Engine::GameObject::Create("button");
        o->SetParent(canvas);
        auto* rt = o->AddComponent<Engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->offsetMin = {100, 1800};
        rt->offsetMax = {300, 1900};
        o->AddComponent<Engine::Image>();
        o->AddComponent<Engine::Button>()->onClick.AddListener([this] { ++clicks; });
    }
    void Tap(float x, float y) {
        ASSERT_EQ(korvell_pointer_event(module, 0, KORVELL_POINTER_DOWN, x, y), KORVELL_OK);
        ASSERT_EQ(korvell_pointer_event(module, 0, KORVELL_POINTER_UP, x, y), KORVELL_OK);
        ASSERT_EQ(korvell_run_frame(module, 0.016f), KORVELL_OK);
    }
    int clicks = 0;
};

TEST_F(HostTouchTest, ATapInTheHostsTopLeftPixelsHitsTheButtonUnderIt) {
    Tap(200, 150);
    EXPECT_EQ(clicks, 1);
    Tap(200, 1850);  // the button's engine rows: at the bottom of the host's screen
    EXPECT_EQ(clicks, 1);
    Tap(50, 150);  // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(HostTouchTest, TouchesFromTheHostsInputThreadAreDeliveredInTheNextFrame) {
    std::thread([this] {
        EXPECT_EQ(korvell_pointer_event(module, 3, KORVELL_POINTER_DOWN, 200, 150), KORVELL_OK);
        EXPECT_EQ(korvell_pointer_event(module, 3, KORVELL_POINTER_MOVE, 210, 160), KORVELL_OK);
        EXPECT_EQ(korvell_pointer_event(module, 3, KORVELL_POINTER_UP, 210, 160), KORVELL_OK);
    }).join();
    EXPECT_EQ(clicks, 0) << "nothing is delivered outside a frame";
    ASSERT_EQ(korvell_run_frame(module, 0.016f), KORVELL_OK);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HostTouchTest, ACancelledTouchClicksNothing) {
    ASSERT_EQ(korvell_pointer_event(module, 0, KORVELL_POINTER_DOWN, 200, 150), KORVELL_OK);
    ASSERT_EQ(korvell_pointer_event(module, 0, KORVELL_POINTER_CANCEL, 200, 150), KORVELL_OK);
    ASSERT_EQ(korvell_run_frame(module, 0.016f), KORVELL_OK);
    EXPECT_EQ(clicks, 0);
    Tap(200, 150);  // the pointer was lifted: the next tap counts
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Korvell::Host::Testing
