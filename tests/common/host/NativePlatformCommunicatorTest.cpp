// What reaches the host, what is only logged, and how app states become TovikPaused.
#include "common/config/EnvironmentConfig.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/launch/LogCapture.h"
#include "engine/platform/HostCallback.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace Korvell::Common {
namespace {

using Configuration::BuildConfig;
using Configuration::BuildEnv;
using Configuration::EnvironmentConfig;

// Watches two ends at once: host holds what the registered callback received, observed holds each
// record the communicator reported with its delivered flag. Comparing them tells a record that was
// only logged from one that was never handled.
class NativePlatformCommunicatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::HostCallback::Set([this](std::string_view json) { host.emplace_back(json); });
        // The observer also fires for records that do not reach the host, with delivered false,
        // which is how the editor and no-host cases are seen.
        NativePlatformCommunicator::SetRecordObserver([this](const std::string& data, bool delivered) {
            observed.push_back({data, delivered});
        });
    }
    void TearDown() override {
        // The observer captures this and some listeners capture locals of the test body, so the
        // communicator's static state must not outlive the test.
        NativePlatformCommunicator::Reset();
        Engine::HostCallback::Set(nullptr);
        EnvironmentConfig::ResetActive();
    }
    // Selects the build environment that decides between sending and logging; TearDown puts the
    // active configuration back.
    static void ActiveEnv(BuildEnv env) { EnvironmentConfig::ActiveConfig = BuildConfig{env}; }

    Testing::LogCapture log;
    std::vector<std::string> host;
    std::vector<std::pair<std::string, bool>> observed;
};

TEST_F(NativePlatformCommunicatorTest, OutsideTheEditorEveryRecordReachesTheHost) {
    ActiveEnv(BuildEnv::dev);
    NativePlatformCommunicator::SendEventToPlatform(R"({"type":"GameStatusEvent"})");
    NativePlatformCommunicator::GoBackToPlatformWithData(R"({"type":"result"})");
    NativePlatformCommunicator::GoBackToPlatform();
    // The order of the calls is kept, and GoBackToPlatform without data sends a bare closeClient
    // record of its own.
    EXPECT_EQ(host, (std::vector<std::string>{R"({"type":"GameStatusEvent"})", R"({"type":"result"})",
                                              R"({"type":"closeClient"})"}));
    ASSERT_EQ(observed.size(), 3u);
    EXPECT_TRUE(observed[2].second);
    EXPECT_TRUE(log.Contains(R"(callNativeMethod : data : {"type":"result"})"));
}

TEST_F(NativePlatformCommunicatorTest, InTheEditorRecordsAreOnlyLogged) {
    // tovik is the environment treated as the editor here: the host callback is registered, yet it
    // must not be called.
    ActiveEnv(BuildEnv::tovik);
    NativePlatformCommunicator::GoBackToPlatformWithData(R"({"type":"closeClient","data":{}})");
    EXPECT_TRUE(host.empty());
    ASSERT_EQ(observed.size(), 1u);
    // The observer still gets the full record text, unchanged, with false for delivered.
    EXPECT_EQ(observed[0], std::make_pair(std::string(R"({"type":"closeClient","data":{}})"), false));
    EXPECT_TRUE(log.Contains(R"(callNativeMethod : data : {"type":"closeClient","data":{}})"));
}

TEST_F(NativePlatformCommunicatorTest, NoHostRegisteredIsReportedAsNotDelivered) {
    ActiveEnv(BuildEnv::prod);
    // Removes the callback installed by SetUp. Under prod the record is meant for the host, so the
    // false flag comes from the absent callback and not from the environment.
    Engine::HostCallback::Set(nullptr);
    NativePlatformCommunicator::SendEventToPlatform("{}");
    ASSERT_EQ(observed.size(), 1u);
    EXPECT_FALSE(observed[0].second);
}

TEST_F(NativePlatformCommunicatorTest, ARecordThatWasNotBuiltIsNotSent) {
    ActiveEnv(BuildEnv::dev);
    // An empty string is what an event's GetData returns when it was built without a table. It is
    // dropped before the observer, so unlike the editor case not even an undelivered record is
    // noted.
    NativePlatformCommunicator::SendEventToPlatform("");
    EXPECT_TRUE(host.empty());
    EXPECT_TRUE(observed.empty());
}

TEST_F(NativePlatformCommunicatorTest, AppStatesRaiseTovikPausedIgnoringCase) {
    std::vector<bool> paused;
    NativePlatformCommunicator::AddTovikPausedListener([&](bool p) { paused.push_back(p); });
    // Each state is paired with the value listeners should get; nullopt means they are not called.
    // Case is ignored but the spelling must match in full: "didEnterBackgroud" lacks an n and
    // "background" is only part of a name, so neither raises anything.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"didEnterBackground", true}, {"DIDENTERBACKGROUND", true},
        {"willResignActive", true},   {"willEnterForeground", false},
        {"DidBecomeActive", false},   {"didEnterBackgroud", std::nullopt},
        {"", std::nullopt},           {"background", std::nullopt}};
    for (const auto& [state, expected] : cases) {
        // Cleared for each case, so the vector must hold exactly one call and a leftover from the
        // previous state cannot satisfy the check.
        paused.clear();
        NativePlatformCommunicator::applicationStateDidChange(state);
        if (expected) {
            EXPECT_EQ(paused, std::vector<bool>{*expected}) << state;
        } else {
            EXPECT_TRUE(paused.empty()) << state;
        }
    }
    // The log keeps the state as it was received, capitals included, even though matching ignores
    // case.
    EXPECT_TRUE(log.Contains("applicationStateDidChange : applicationState : DIDENTERBACKGROUND"));
}

TEST_F(NativePlatformCommunicatorTest, AFailingSubscriberIsLoggedAndTheOthersStillRun) {
    int later = 0;
    // Registered first and always throwing, so the count of the second listener shows whether the
    // loop went on after the exception. The exception's text ends up in the log line after the
    // state name.
    const auto first = NativePlatformCommunicator::AddTovikPausedListener(
        [](bool) { throw std::runtime_error("board missing"); });
    NativePlatformCommunicator::AddTovikPausedListener([&](bool) { ++later; });
    NativePlatformCommunicator::applicationStateDidChange("willResignActive");
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.Contains("OnTovikPaused : applicationState : willResignActive : board missing"));

    // AddTovikPausedListener returns a token that identifies the listener for removal; only the
    // counting one is left afterwards.
    NativePlatformCommunicator::RemoveTovikPausedListener(first);
    EXPECT_EQ(NativePlatformCommunicator::TovikPausedListenerCount(), 1u);
}

TEST_F(NativePlatformCommunicatorTest, WithoutSubscribersAnAppStateIsOnlyLogged) {
    // Raising the event with an empty listener list must be harmless, and an app state is never
    // forwarded to the host.
    NativePlatformCommunicator::applicationStateDidChange("didEnterBackground");
    EXPECT_TRUE(log.Contains("applicationStateDidChange : applicationState : didEnterBackground"));
    EXPECT_TRUE(host.empty());
}

}  // namespace
}  // namespace Korvell::Common
