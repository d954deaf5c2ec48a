/*
 * Runs a development server on a thread inside the test process while the test's own thread ticks
 * the engine, so a whole match can be played without a separate program. Start launches the server
 * on a free port and Stop joins its thread. Results are read in two ways: records the client
 * reports to its platform are collected in memory under a mutex, and frames the server received
 * are read back from its log file.
 */
#include "games/support/InProcessMatch.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "common/host/NativePlatformCommunicator.h"
#include "devserver/server/DevServer.h"
#include "engine/loop/Engine.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Testing {

namespace {
// A frame log of its own for each test of each run, so parallel runs never share one.
std::string FrameLogPath() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "-" + test->name() : "match";
    // Names of parameterised tests contain slashes, which would otherwise be read as directories
    // in the path.
    for (char& c : name)
        if (c == '/')
            c = '_';
    return (std::filesystem::temp_directory_path() /
            ("korvell-match-" + std::to_string(::getpid()) + "-" + name + ".jsonl"))
        .string();
}
}  // namespace

InProcessMatch::InProcessMatch(int secondMs) : secondMs_(secondMs), frameLog_(FrameLogPath()) {
    Session::SessionTiming::SetSecondMs(secondMs_);
    // The observer holds `this`, so it must be removed before the object goes; Stop does that.
    // Text that is not a JSON object is dropped without failing the test.
    Common::NativePlatformCommunicator::SetRecordObserver([this](const std::string& json, bool) {
        boost::system::error_code ec;
        boost::json::value value = boost::json::parse(json, ec);
        if (ec || !value.is_object())
            return;
        const std::lock_guard lock(recordsMutex_);
        records_.push_back(std::move(value.as_object()));
    });
}

InProcessMatch::~InProcessMatch() {
    // The server has to be down before its log is removed and the shared second goes back to 1000
    // ms.
    Stop();
    Session::SessionTiming::SetSecondMs(1000);
    std::error_code ignored;
    std::filesystem::remove(frameLog_, ignored);
}

bool InProcessMatch::Start(DevServer::ServerOptions options, std::string* error) {
    options.port = 0;
    // Client and server must shorten time alike: a second of 100 ms gives a scale of 0.1.
    options.timeScale = secondMs_ / 1000.0;
    options.frameLog = frameLog_;
    std::error_code ignored;
    std::filesystem::remove(frameLog_, ignored);
    server_ = std::make_unique<DevServer::DevServer>(options);
    // On failure no thread is started, so a later Stop finds nothing to join and leaves the server
    // alone.
    if (!server_->Start(error))
        return false;
    serverThread_ = std::thread([this] { server_->Run(); });
    return true;
}

void InProcessMatch::Stop() {
    Common::NativePlatformCommunicator::SetRecordObserver(nullptr);
    // The joinable check makes a second call harmless, as when a test stops the match and the
    // destructor does so again.
    if (serverThread_.joinable()) {
        server_->Stop();
        serverThread_.join();
    }
}

int InProcessMatch::Port() const {
    return server_ != nullptr ? server_->Port() : 0;
}

std::string InProcessMatch::Base() const {
    return "127.0.0.1:" + std::to_string(Port());
}

std::vector<boost::json::object> InProcessMatch::Records() const {
    const std::lock_guard lock(recordsMutex_);
    return records_;
}

std::optional<boost::json::object> InProcessMatch::RecordOfType(std::string_view type) const {
    const std::lock_guard lock(recordsMutex_);
    // Returns a copy of the earliest match, as a reference would outlive the lock.
    for (const auto& r : records_)
        if (const auto* t = r.if_contains("type"); t != nullptr && t->is_string() && t->as_string() == type)
            return r;
    return std::nullopt;
}

std::optional<boost::json::object> InProcessMatch::StatusEvent(std::string_view eventName) const {
    const std::lock_guard lock(recordsMutex_);
    for (const auto& r : records_) {
        const auto* data = r.if_contains("data");
        if (data == nullptr || !data->is_object())
            continue;
        if (const auto* name = data->as_object().if_contains("event_name");
            name != nullptr && name->is_string() && name->as_string() == eventName)
            return r;
    }
    return std::nullopt;
}

std::vector<std::string> InProcessMatch::ClientFrames(std::string_view name) const {
    // The "#" ends the name, so asking for "Join" does not also return frames that begin with
    // "JoinTable#".
    const std::string prefix = std::string(name) + "#";
    std::vector<std::string> out;
    std::ifstream in(frameLog_);
    for (std::string line; std::getline(in, line);) {
        boost::system::error_code ec;
        const boost::json::value value = boost::json::parse(line, ec);
        if (ec || !value.is_object())
            continue;
        const auto& entry = value.as_object();
        const auto* frame = entry.if_contains("frame");
        const auto* dir = entry.if_contains("dir");
        if (frame == nullptr || !frame->is_string() || dir == nullptr || *dir != "in")
            continue;
        if (const std::string text(frame->as_string()); text.rfind(prefix, 0) == 0)
            out.push_back(text);
    }
    return out;
}

bool InProcessMatch::PumpUntil(const std::function<bool()>& done, double seconds,
                               const std::function<void()>& onFrame, float dt) {
    // The limit is real time, while `dt` is the step the engine is given, so game time can run
    // faster or slower than the limit. A condition already true returns before any tick.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        Engine::Engine::Instance().Tick(dt);
        if (onFrame)
            onFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool InProcessMatch::PumpUntilRecord(std::string_view type, double seconds, const std::function<void()>& onFrame,
                                     float dt) {
    // The search covers the whole history, so a record of this type from earlier in the match ends
    // the wait at once.
    return PumpUntil([&] { return RecordOfType(type).has_value(); }, seconds, onFrame, dt);
}

}  // namespace Korvell::Games::Testing
