// The C interface as a host app uses it, frame by frame.
#include "engine/scene/ContentPackage.h"
#include "host/korvell_host.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Received {
    std::vector<std::string> host;
    std::vector<std::pair<std::string, int>> monitored;
};

void HostMethod(const char* json, size_t length, void* user) {
    static_cast<Received*>(user)->host.emplace_back(json, length);
}

void Monitor(const char* json, size_t length, int delivered, void* user) {
    static_cast<Received*>(user)->monitored.emplace_back(std::string(json, length), delivered);
}

class KorvellHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("korvell-host-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        package = (dir / "ludo.kvpk").string();
        ASSERT_TRUE(Korvell::Engine::ContentPackage(1.0f, {"Ludo"}).Write(package));
        const std::string data = (dir / "data").string();
        korvell_options options{data.c_str(), nullptr};
        char error[256] = {};
        module = korvell_create(&options, error, sizeof error);
        ASSERT_NE(module, nullptr) << error;
        ASSERT_EQ(korvell_set_host_method(module, &HostMethod, &received), KORVELL_OK);
        ASSERT_EQ(korvell_set_record_monitor(module, &Monitor, &received), KORVELL_OK);
    }
    void TearDown() override {
        korvell_destroy(module);
        fs::remove_all(dir);
    }
    void RunSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            ASSERT_EQ(korvell_run_frame(module, 0.1f), KORVELL_OK);
        }
    }
    std::string Record(const std::string& env, const std::string& version) const {
        return R"({"auth_token":"t","game_name":"Ludo","game_type":"speed","game_variant":"regular","appID":"7",)"
               R"("poolID":"p9","parentapp_environment":")" +
               env + R"(","asset_bundle_path":")" + package + R"(","asset_bundle_version":)" + version +
               R"(,"isLogsEnabled":false})";
    }

    fs::path dir;
    std::string package;
    korvell_module* module = nullptr;
    Received received;
};

TEST_F(KorvellHostTest, TheHostMethodReceivesTheContentErrorOfAMismatchedLaunch) {
    ASSERT_EQ(korvell_call_from_platform(module, Record("dev", "2").c_str()), KORVELL_OK);
    RunSeconds(3.5f);
    const std::string expected = R"({"type":"assetBundleError","data":{"appId":"7","poolId":"p9",)"
                                 R"("game_name":"Ludo","message":"Asset bundle version mismatched."}})";
    EXPECT_EQ(received.host, std::vector<std::string>{expected});
    ASSERT_EQ(received.monitored.size(), 1u);
    EXPECT_EQ(received.monitored[0].second, 1);
}

TEST_F(KorvellHostTest, InTovikTheHostHearsNothingAndTheMonitorSeesTheRecord) {
    ASSERT_EQ(korvell_call_from_platform(module, Record("tovik", "2").c_str()), KORVELL_OK);
    RunSeconds(3.5f);
    EXPECT_TRUE(received.host.empty());
    ASSERT_EQ(received.monitored.size(), 1u);
    EXPECT_EQ(received.monitored[0].second, 0);
}

TEST_F(KorvellHostTest, BadInputIsRefusedOrIgnoredWithoutHarm) {
    EXPECT_EQ(korvell_call_from_platform(module, nullptr), KORVELL_INVALID_ARGUMENT);
    EXPECT_EQ(korvell_call_from_platform(nullptr, "{}"), KORVELL_INVALID_ARGUMENT);
    EXPECT_EQ(korvell_application_state_did_change(module, nullptr), KORVELL_INVALID_ARGUMENT);
    EXPECT_EQ(korvell_run_frame(nullptr, 0.1f), KORVELL_INVALID_ARGUMENT);
    EXPECT_EQ(korvell_call_from_platform(module, "\x01\xff not json {{{"), KORVELL_OK);
    EXPECT_EQ(korvell_application_state_did_change(module, "didEnterBackground"), KORVELL_OK);
    EXPECT_EQ(korvell_run_frame(module, -5.0f), KORVELL_OK);
    RunSeconds(2.0f);
    EXPECT_TRUE(received.host.empty());
    EXPECT_TRUE(received.monitored.empty());
    korvell_destroy(nullptr);
}

TEST_F(KorvellHostTest, OneModulePerProcess) {
    char error[128] = {};
    EXPECT_EQ(korvell_create(nullptr, error, sizeof error), nullptr);
    EXPECT_STREQ(error, "a module exists already in this process");
}

TEST_F(KorvellHostTest, RunLoopEndsAtItsLimitOrOnRequest) {
    EXPECT_EQ(korvell_run_loop(module, 200, 0.05), KORVELL_OK);
    korvell_request_stop(module);  // before the loop: it ends after one frame
    EXPECT_EQ(korvell_run_loop(module, 200, 0), KORVELL_OK);
    korvell_request_stop(nullptr);
}

}  // namespace
