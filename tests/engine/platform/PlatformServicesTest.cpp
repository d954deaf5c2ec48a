/*
 * Checks the process-wide platform services: the pause signal, the settings it saves, the callback
 * to the host, and the replaceable devices. The static entry points share their state, so a test
 * installs its own double or callback, calls through the static interface and reads the outcome
 * from the object it kept. Errors logged on the way are collected by the fixture.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/CountingHaptics.h"
#include "engine/platform/FixedReachability.h"
#include "engine/platform/HostCallback.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/support/EngineFixture.h"

namespace Korvell::Engine {
namespace {

class PauseWatcher : public Component {
  public:
    std::vector<bool> seen;

  protected:
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

class PlatformServices : public Testing::EngineFixture {};

TEST_F(PlatformServices, PauseReachesListenersAndActiveComponentsOnly) {
    std::vector<bool> heard;
    Application::pauseChanged().AddListener([&](bool p) { heard.push_back(p); });
    auto* active = GameObject::Create("a")->AddComponent<PauseWatcher>();
    GameObject* hiddenObject = GameObject::Create("b");
    auto* hidden = hiddenObject->AddComponent<PauseWatcher>();
    // The object is deactivated after the component was added, so the watcher exists and is left
    // out only because it is inactive.
    hiddenObject->SetActive(false);

    Application::RaisePause(true);
    Application::RaisePause(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(active->seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(hidden->seen.empty());
    EXPECT_FALSE(Application::isPaused());
}

TEST_F(PlatformServices, PausingSavesTheSettings) {
    auto store = std::make_shared<MemorySettingsStore>();
    Platform::SetSettings(store);
    Settings::SetInt("Ludo_sound", 0);
    // The resume signal comes first to show that the pending change is not saved by it, only by
    // the pause.
    Application::RaisePause(false);
    EXPECT_EQ(store->saveCount, 0);
    Application::RaisePause(true);
    EXPECT_EQ(store->saveCount, 1);
}

TEST_F(PlatformServices, HostCallbackDeliversTextAndSurvivesAThrowingHost) {
    std::vector<std::string> sent;
    HostCallback::Set([&](std::string_view json) { sent.emplace_back(json); });
    EXPECT_TRUE(HostCallback::Send(R"({"type":"close"})"));
    EXPECT_EQ(sent, std::vector<std::string>{R"({"type":"close"})"});

    // The exception must not reach the sender: Send turns it into a false result and one logged
    // error.
    HostCallback::Set([](std::string_view) { throw std::runtime_error("host gone"); });
    EXPECT_FALSE(HostCallback::Send("{}"));
    EXPECT_EQ(errors.size(), 1u);
    HostCallback::Set(nullptr);
    EXPECT_FALSE(HostCallback::IsSet());
    EXPECT_FALSE(HostCallback::Send("{}"));
}

TEST_F(PlatformServices, DoublesAreSwappableThroughThePlatform) {
    // The test shares ownership of each double, so a later change to it shows through Platform
    // without registering it again.
    auto reach = std::make_shared<FixedReachability>(NetworkReachability::NotReachable);
    auto haptics = std::make_shared<CountingHaptics>();
    Platform::SetReachability(reach);
    Platform::SetHaptics(haptics);
    EXPECT_EQ(Platform::reachability().internetReachability(), NetworkReachability::NotReachable);
    reach->Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Platform::reachability().internetReachability(),
              NetworkReachability::ReachableViaCarrierDataNetwork);
    Platform::haptics().Vibrate();
    EXPECT_EQ(haptics->vibrateCount, 1);

    Screen& screen = Platform::screen();
    screen.SetSize(1080, 2340);
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 1080, 2340}));  // whole screen until reported
    screen.SetSafeArea({0, 0, 1080, 2250});
    // yMax is y plus height, 0 + 2250, so the reported area has replaced the full height of 2340.
    EXPECT_EQ(screen.safeArea().yMax(), 2250);
}

}  // namespace
}  // namespace Korvell::Engine
