/*
 * Gives each test a live module on a directory of its own and keeps what the module sends out.
 * SetUp writes a version 1 content package, creates the module and registers callbacks that append
 * to the shared received member. A test then hands in a launch built by Record and drives frames
 * with RunSeconds, during which those callbacks fire.
 */
#include "host/ModuleFixture.h"

#include "engine/scene/ContentPackage.h"

#include <unistd.h>

namespace Korvell::Host::Testing {
namespace fs = std::filesystem;
namespace {

void HostMethod(const char* json, size_t length, void* user) {
    // Copied by length, so the text outlives the callback.
    static_cast<Received*>(user)->host.emplace_back(json, length);
}

void Monitor(const char* json, size_t length, int delivered, void* user) {
    static_cast<Received*>(user)->monitored.emplace_back(std::string(json, length), delivered);
}

void Vibrate(void* user) {
    ++static_cast<Received*>(user)->vibrations;
}

void KeepAwake(int on, void* user) {
    static_cast<Received*>(user)->keepAwake.push_back(on);
}

}  // namespace

void ModuleFixture::SetUp() {
    // The process id keeps test processes running in parallel apart.
    dir = fs::temp_directory_path() / ("korvell-host-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    package = (dir / "ludo.kvpk").string();
    ASSERT_TRUE(Engine::ContentPackage(1.0f, {"Ludo"}).Write(package));
    const std::string data = (dir / "data").string();
    korvell_options options{data.c_str(), nullptr};
    char error[256] = {};
    module = korvell_create(&options, error, sizeof error);
    ASSERT_NE(module, nullptr) << error;
    ASSERT_EQ(korvell_set_host_method(module, &HostMethod, &received), KORVELL_OK);
    ASSERT_EQ(korvell_set_record_monitor(module, &Monitor, &received), KORVELL_OK);
    ASSERT_EQ(korvell_set_vibrate_method(module, &Vibrate, &received), KORVELL_OK);
    ASSERT_EQ(korvell_set_keep_awake_method(module, &KeepAwake, &received), KORVELL_OK);
}

void ModuleFixture::TearDown() {
    // Tests that destroy the module themselves set it to null. The data directory lies inside dir,
    // so the module goes first.
    if (module != nullptr) {
        korvell_destroy(module);
    }
    fs::remove_all(dir);
}

void ModuleFixture::RunSeconds(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) {
        ASSERT_EQ(korvell_run_frame(module, 0.1f), KORVELL_OK);
    }
}

std::string ModuleFixture::Record(const std::string& env, const std::string& version) const {
    // The version goes in unquoted, as a JSON number; "1" matches the package and "2" does not.
    return R"({"auth_token":"t","game_name":"Ludo","game_type":"speed","game_variant":"regular","appID":"7",)"
           R"("poolID":"p9","parentapp_environment":")" +
           env + R"(","asset_bundle_path":")" + package + R"(","asset_bundle_version":)" + version +
           R"(,"isLogsEnabled":false})";
}

}  // namespace Korvell::Host::Testing
