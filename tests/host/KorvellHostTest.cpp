// The C interface as a host app uses it, frame by frame.
#include "host/ModuleFixture.h"

#include <string>
#include <vector>

namespace {

using KorvellHostTest = Korvell::Host::Testing::ModuleFixture;

// The fixture writes its package as version 1 and the record asks for 2. The monitor gets the same
// record with a delivered flag of 1, since the host method received it too.
TEST_F(KorvellHostTest, TheHostMethodReceivesTheContentErrorOfAMismatchedLaunch) {
    ASSERT_EQ(korvell_call_from_platform(module, Record("dev", "2").c_str()), KORVELL_OK);
    RunSeconds(3.5f);
    const std::string expected = R"({"type":"assetBundleError","data":{"appId":"7","poolId":"p9",)"
                                 R"("game_name":"Ludo","message":"Asset bundle version mismatched."}})";
    EXPECT_EQ(received.host, std::vector<std::string>{expected});
    ASSERT_EQ(received.monitored.size(), 1u);
    EXPECT_EQ(received.monitored[0].second, 1);
}

// The same failing launch with only the environment changed: the record is withheld from the host,
// and the monitor's flag of 0 says so.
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
    // Handed on all the same: the launcher logs it and sends nothing.
    EXPECT_EQ(korvell_call_from_platform(module, "\x01\xff not json {{{"), KORVELL_BAD_JSON);
    EXPECT_EQ(korvell_application_state_did_change(module, "didEnterBackground"), KORVELL_OK);
    // A negative frame time is not an error for the caller; the frame returns KORVELL_OK.
    EXPECT_EQ(korvell_run_frame(module, -5.0f), KORVELL_OK);
    RunSeconds(2.0f);
    EXPECT_TRUE(received.host.empty());
    EXPECT_TRUE(received.monitored.empty());
    korvell_destroy(nullptr);
}

// The fixture's SetUp already holds the one module, so a second create returns null and puts the
// reason in the buffer.
TEST_F(KorvellHostTest, OneModulePerProcess) {
    char error[128] = {};
    EXPECT_EQ(korvell_create(nullptr, error, sizeof error), nullptr);
    EXPECT_STREQ(error, "a module exists already in this process");
}

TEST_F(KorvellHostTest, RunLoopEndsAtItsLimitOrOnRequest) {
    // At 200 frames a second, a limit of 0.05 seconds is about ten frames, so the loop ends by
    // itself with no stop requested.
    EXPECT_EQ(korvell_run_loop(module, 200, 0.05), KORVELL_OK);
    korvell_request_stop(module);  // before the loop: it ends after one frame
    EXPECT_EQ(korvell_run_loop(module, 200, 0), KORVELL_OK);
    korvell_request_stop(nullptr);
}

}  // namespace
