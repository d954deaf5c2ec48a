// The statuses of the C interface: every call refuses a null, unknown or destroyed
// handle, a main-thread call from another thread, and a frame or destroy from inside
// one of the module's own callbacks, and does nothing then.
#include "host/ModuleFixture.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Korvell::Host::Testing {
namespace {

// Stands in for a real host method in the table below. It drops what it gets, so a registration
// that should have been refused shows up as records missing from the fixture's list.
void Ignore(const char*, size_t, void*) {}

// One call of the interface, wrapped so that the same loop can try it on any handle. The name only
// labels a failed expectation.
struct Entry {
    const char* name;
    // True when the call is taken from any thread; the others must answer KORVELL_WRONG_THREAD
    // away from the module's main thread.
    bool anyThread;
    std::function<korvell_status(korvell_module*)> call;
};

// Every entry point that takes a module, with harmless arguments.
std::vector<Entry> Entries() {
    // Three tests walk this table, so an entry point left out of it escapes the null, unknown,
    // destroyed and wrong-thread checks alike. The arguments have to be valid ones: the any-thread
    // calls are expected to return KORVELL_OK on a live module, and a bad value would hide which
    // check refused the call.
    return {
        {"set_host_method", false, [](korvell_module* m) { return korvell_set_host_method(m, &Ignore, nullptr); }},
        {"set_record_monitor", false, [](korvell_module* m) { return korvell_set_record_monitor(m, nullptr, nullptr); }},
        {"set_vibrate_method", false, [](korvell_module* m) { return korvell_set_vibrate_method(m, nullptr, nullptr); }},
        {"set_keep_awake_method", false,
         [](korvell_module* m) { return korvell_set_keep_awake_method(m, nullptr, nullptr); }},
        {"call_from_platform", false, [](korvell_module* m) { return korvell_call_from_platform(m, "{}"); }},
        {"application_state_did_change", false,
         [](korvell_module* m) { return korvell_application_state_did_change(m, "didBecomeActive"); }},
        {"set_screen_size", false, [](korvell_module* m) { return korvell_set_screen_size(m, 720, 1280); }},
        {"set_safe_area_insets", false, [](korvell_module* m) { return korvell_set_safe_area_insets(m, 0, 0, 0, 0); }},
        {"set_orientation", false,
         [](korvell_module* m) { return korvell_set_orientation(m, KORVELL_ORIENTATION_PORTRAIT); }},
        {"install_bots", false, [](korvell_module* m) { return korvell_install_bots(m, "ludo"); }},
        {"run_frame", false, [](korvell_module* m) { return korvell_run_frame(m, 0.01f); }},
        {"run_loop", false, [](korvell_module* m) { return korvell_run_loop(m, 100, 0.01); }},
        {"destroy", false, [](korvell_module* m) { return korvell_destroy(m); }},
        {"set_reachability", true,
         [](korvell_module* m) { return korvell_set_reachability(m, KORVELL_REACHABILITY_LOCAL_NETWORK); }},
        {"pointer_event", true,
         [](korvell_module* m) { return korvell_pointer_event(m, 0, KORVELL_POINTER_MOVE, 1.0f, 1.0f); }},
        {"request_stop", true, [](korvell_module* m) { return korvell_request_stop(m); }},
    };
}

using HostStatusTest = ModuleFixture;

// Null and a handle that was never issued get the same status, unlike a handle that was once
// valid, which is reported as destroyed.
TEST_F(HostStatusTest, ANullOrUnknownHandleIsAnInvalidArgument) {
    // An address no module was given. The interface has to recognise its handles by value:
    // following this pointer to look for a marker would read arbitrary memory.
    auto* never = reinterpret_cast<korvell_module*>(static_cast<std::uintptr_t>(0xdead0000u));
    for (const Entry& e : Entries()) {
        EXPECT_EQ(e.call(nullptr), KORVELL_INVALID_ARGUMENT) << e.name;
        EXPECT_EQ(e.call(never), KORVELL_INVALID_ARGUMENT) << e.name;
    }
}

// The table includes destroy itself, so this also covers destroying twice: the second call reports
// KORVELL_DESTROYED and does not free anything again.
TEST_F(HostStatusTest, EveryCallAfterDestroyIsRefusedAsDestroyedAndANewModuleHasANewHandle) {
    korvell_module* old = module;
    ASSERT_EQ(korvell_destroy(old), KORVELL_OK);
    module = nullptr;
    for (const Entry& e : Entries()) {
        EXPECT_EQ(e.call(old), KORVELL_DESTROYED) << e.name;
    }
    char error[128] = {};
    // Null options are accepted. Storing the result in the fixture's member leaves TearDown to
    // destroy the new module.
    module = korvell_create(nullptr, error, sizeof error);
    ASSERT_NE(module, nullptr) << error;
    // Were the handle value used again, a host still holding the old one would silently drive the
    // new module.
    EXPECT_NE(module, old);
    EXPECT_EQ(korvell_run_frame(old, 0.1f), KORVELL_DESTROYED) << "the old handle never reaches the new module";
    EXPECT_EQ(korvell_run_frame(module, 0.1f), KORVELL_OK);
}

// The worker only collects statuses and the expectations run after the join, so the vector needs
// no lock. Destroy and both run calls are among those tried, which is why the module must still
// work afterwards.
TEST_F(HostStatusTest, MainThreadCallsFromAnotherThreadAreRefusedAndAnyThreadCallsAreTaken) {
    const auto entries = Entries();
    std::vector<korvell_status> statuses;
    std::thread([&] {
        for (const Entry& e : entries) {
            statuses.push_back(e.call(module));
        }
    }).join();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(statuses[i], entries[i].anyThread ? KORVELL_OK : KORVELL_WRONG_THREAD) << entries[i].name;
    }
    // Nothing was done: the module is alive and its host method is still the fixture's.
    EXPECT_EQ(korvell_run_frame(module, 0.1f), KORVELL_OK);
    // A mismatched launch makes the module send one record. If the worker's set_host_method had
    // been taken, that record would have gone to Ignore and the fixture's list would be empty.
    ASSERT_EQ(korvell_call_from_platform(module, Record("dev", "2").c_str()), KORVELL_OK);
    RunSeconds(3.5f);
    EXPECT_EQ(received.host.size(), 1u);
}

// The status tells only whether the text could be read as a record. A launch that fails later, for
// want of a package, still returned KORVELL_OK here and reports its error through the host method.
TEST_F(HostStatusTest, UnreadableRecordsAreBadJsonAndReadableOnesAreTaken) {
    struct Case {
        const char* text;
        korvell_status status;
    };
    const Case cases[] = {
        {"", KORVELL_BAD_JSON},
        {"not json", KORVELL_BAD_JSON},
        {"{\"game_name\":\"ludo\"", KORVELL_BAD_JSON},  // cut short
        {"[1,2]", KORVELL_BAD_JSON},                    // not an object
        {"{\"unknown\":1}", KORVELL_OK},                // unknown keys are accepted
        {"{\"player_count\":\"2\",\"isLogsEnabled\":\"false\"}", KORVELL_OK},  // quoted numbers and booleans
    };
    // All six texts are handed in before a frame runs, and the second readable one does not
    // replace the first: each gives its own error record below.
    for (const Case& c : cases) {
        EXPECT_EQ(korvell_call_from_platform(module, c.text), c.status) << c.text;
    }
    RunSeconds(2.0f);
    // Only the two readable records went on to a launch (and, naming no content package,
    // to its content error); the unreadable ones sent nothing.
    const std::string missing = R"({"type":"assetBundleError","data":{"appId":"","poolId":"","game_name":"",)"
                                R"("message":"Asset bundle file does not exist."}})";
    // The ids and the game name are empty because neither readable record carries them.
    EXPECT_EQ(received.host, (std::vector<std::string>{missing, missing}));
}

// Values are checked on a live module first, then on a destroyed one, to fix which refusal wins
// when both apply.
TEST_F(HostStatusTest, OutOfRangeValuesAreInvalidArgumentsAndChangeNothing) {
    EXPECT_EQ(korvell_set_reachability(module, static_cast<korvell_reachability>(7)), KORVELL_INVALID_ARGUMENT);
    EXPECT_EQ(korvell_pointer_event(module, 0, static_cast<korvell_pointer_phase>(9), 1, 1),
              KORVELL_INVALID_ARGUMENT);
    // NaN compares false with everything, so a plain range check such as x < 0 would let it
    // through.
    EXPECT_EQ(korvell_pointer_event(module, 0, KORVELL_POINTER_DOWN, std::nanf(""), 1), KORVELL_INVALID_ARGUMENT);
    // A zero size is refused as well as a negative one, while insets of zero are valid and only
    // negative ones are refused.
    EXPECT_EQ(korvell_set_screen_size(module, 0, 100), KORVELL_INVALID_ARGUMENT);
    EXPECT_EQ(korvell_set_screen_size(module, 100, -1), KORVELL_INVALID_ARGUMENT);
    EXPECT_EQ(korvell_set_safe_area_insets(module, 0, -1, 0, 0), KORVELL_INVALID_ARGUMENT);
    EXPECT_EQ(korvell_set_orientation(module, static_cast<korvell_orientation>(4)), KORVELL_INVALID_ARGUMENT);
    EXPECT_EQ(korvell_install_bots(module, "chess"), KORVELL_INVALID_ARGUMENT);
    EXPECT_EQ(korvell_install_bots(module, nullptr), KORVELL_INVALID_ARGUMENT);
    EXPECT_EQ(korvell_application_state_did_change(module, nullptr), KORVELL_INVALID_ARGUMENT);
    // A destroyed handle's refusal comes first, whatever the value.
    korvell_module* old = module;
    ASSERT_EQ(korvell_destroy(old), KORVELL_OK);
    module = nullptr;
    EXPECT_EQ(korvell_set_reachability(old, static_cast<korvell_reachability>(7)), KORVELL_DESTROYED);
    EXPECT_EQ(korvell_pointer_event(old, 0, KORVELL_POINTER_DOWN, std::nanf(""), 1), KORVELL_DESTROYED);
}

// A host method that tries to run a frame, stop and close the module while the module
// is handing it a record.
struct Reentry {
    korvell_module* module = nullptr;
    // In the order of the calls in CallBackIn, one set of four for each record received.
    std::vector<korvell_status> statuses;
};

// Runs inside korvell_run_frame, with the module's own code still on the stack, so a destroy that
// went ahead would free the module under its caller. The last call neither runs frames nor
// destroys, and is taken even here.
void CallBackIn(const char*, size_t, void* user) {
    auto* r = static_cast<Reentry*>(user);
    r->statuses.push_back(korvell_run_frame(r->module, 0.1f));
    r->statuses.push_back(korvell_run_loop(r->module, 60, 0.1));
    r->statuses.push_back(korvell_destroy(r->module));
    r->statuses.push_back(korvell_application_state_did_change(r->module, "didBecomeActive"));
}

// Exactly four statuses also prove that the host method was called once. The module keeps a
// pointer to the local reentry, which is valid because the module is destroyed before the test
// returns.
TEST_F(HostStatusTest, ARunOrDestroyFromInsideACallbackIsBusyAndTheModuleGoesOn) {
    Reentry reentry{module, {}};
    ASSERT_EQ(korvell_set_host_method(module, &CallBackIn, &reentry), KORVELL_OK);
    ASSERT_EQ(korvell_call_from_platform(module, Record("dev", "2").c_str()), KORVELL_OK);
    RunSeconds(3.5f);
    EXPECT_EQ(reentry.statuses,
              (std::vector<korvell_status>{KORVELL_BUSY, KORVELL_BUSY, KORVELL_BUSY, KORVELL_OK}));
    EXPECT_EQ(korvell_run_frame(module, 0.1f), KORVELL_OK);
    // The busy state ends with the callback: the same call that was refused inside it now
    // succeeds.
    EXPECT_EQ(korvell_destroy(module), KORVELL_OK);
    module = nullptr;
}

// Compares the version built into the library with the one in the header the host compiles
// against.
TEST(HostInterfaceVersion, IsTheHeadersVersion) {
    EXPECT_EQ(korvell_interface_version(), KORVELL_INTERFACE_VERSION);
}

}  // namespace
}  // namespace Korvell::Host::Testing
