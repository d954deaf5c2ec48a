/*
 * Runs a recorded session again through the real module, with a local server in place of the
 * recorded ones. Prepare turns the recording into ordinary launcher options plus rewritten files
 * in a folder of this process; the caller launches with those options once Install has set the
 * clocks. Run then feeds recorded inputs and frames to the module and publishes the replayed
 * seconds in clock_, which the server reads through a callback, so script and frames share one
 * timeline. Finish turns the server's verdict into an exit status, and the destructor drops the
 * server and then the folder.
 */
#include "LauncherReplay.h"

#include "common/config/SceneContent.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/SceneManager.h"
#include "host/HostModule.h"
#include "networking/threads/MainThreadWake.h"
#include "recording/RecordingFile.h"
#include "recording/ReplayServer.h"
#include "session/timers/SessionTiming.h"

#include <boost/json/value.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Korvell::Apps {
namespace {

using Recording::ReplayScript;

// The engine's real-time clock running `speed` times faster than the steady clock.
class FasterClock final : public Engine::Clock {
  public:
    explicit FasterClock(double speed) : speed_(speed), origin_(Engine::SteadyClock().NowSeconds()) {}
    // Scaling only the time since construction lets the reading start at the steady clock's own
    // value instead of jumping: at speed 20, half a second later it is origin_ + 10.
    double NowSeconds() const override { return origin_ + (Engine::SteadyClock().NowSeconds() - origin_) * speed_; }

  private:
    double speed_;
    double origin_;
};

// A missing key and a value of another type both give an empty string, so callers cannot tell them
// from a recorded empty one.
std::string Text(const boost::json::object& o, std::string_view key) {
    const auto* v = o.if_contains(key);
    return v != nullptr && v->is_string() ? std::string(v->get_string()) : std::string();
}

bool Flag(const boost::json::object& o, std::string_view key) {
    const auto* v = o.if_contains(key);
    return v != nullptr && v->is_bool() && v->get_bool();
}

std::optional<std::int64_t> Integer(const boost::json::object& o, std::string_view key) {
    const auto* v = o.if_contains(key);
    // The JSON parser keeps 4.0 as a double and values beyond the signed 64-bit range as another
    // kind; both count as absent here.
    if (v == nullptr || !v->is_int64()) {
        return std::nullopt;
    }
    return v->get_int64();
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// A recorded input of the host, given to the module as the host gave it.
void Apply(Host::HostModule& module, const ReplayScript::Action& input) {
    using Kind = ReplayScript::ActionKind;
    using Engine::NetworkReachability;
    if (input.kind == Kind::AppState) {
        module.ApplicationStateDidChange(input.text);
    } else if (input.kind == Kind::Reachability) {
        // Text other than "none" and "carrier" counts as the local network.
        module.SetReachability(input.text == "none"      ? NetworkReachability::NotReachable
                               : input.text == "carrier" ? NetworkReachability::ReachableViaCarrierDataNetwork
                                                         : NetworkReachability::ReachableViaLocalAreaNetwork);
    } else if (input.kind == Kind::Pointer) {
        using Phase = Host::HostModule::PointerPhase;
        // An unknown phase becomes Cancel, so it cannot start or complete a press.
        const Phase phase = input.phase == "down" ? Phase::Down
                            : input.phase == "move" ? Phase::Move
                            : input.phase == "up"   ? Phase::Up
                                                    : Phase::Cancel;
        module.PointerEvent(input.pointerId, phase, static_cast<float>(input.x), static_cast<float>(input.y));
    }
}

}  // namespace

std::unique_ptr<LauncherReplay> LauncherReplay::Prepare(const LauncherOptions& options, std::string* error) {
    // The caller must have set replayFile; it is dereferenced unchecked.
    auto recording = Recording::RecordingFile::Load(*options.replayFile, error);
    if (!recording) {
        return nullptr;
    }
    if (const std::string refusal = recording->ReplayRefusal(); !refusal.empty()) {
        *error = refusal;
        return nullptr;
    }
    ReplayScript script = ReplayScript::From(*recording);
    // One of the two must be there: the branch without a launch record below dereferences the form
    // unchecked.
    if (!script.launchForm && !script.launchRecord) {
        *error = "the recording holds no launch";
        return nullptr;
    }
    std::unique_ptr<LauncherReplay> replay(new LauncherReplay());
    LauncherOptions& o = replay->options_;
    o = options;
    // With the replay request cleared, what remains describes a plain launch.
    o.replayFile.reset();
    o.exitOnFinal = false;  // the script decides when the replay ends
    replay->speed_ = options.paced ? 1.0 : kSpeed;

    std::error_code ec;
    // The process id keeps replays running at the same time out of each other's folders.
    const auto work = std::filesystem::temp_directory_path(ec) /
                      ("korvell-replay-" + std::to_string(static_cast<long long>(::getpid())));
    std::filesystem::create_directories(work / "data", ec);
    if (ec) {
        *error = "cannot make a folder for the replay: " + ec.message();
        return nullptr;
    }
    // Set only once the folder exists. From here on, a failed return also removes it, through the
    // destructor.
    replay->workDir_ = work.string();
    // A data folder given on the command line is used as it is; the default one lies in the work
    // folder and is deleted with it.
    if (!o.dataDir) {
        o.dataDir = (work / "data").string();
    }

    // Copied out now because the script is moved into the server below.
    std::optional<std::string> config = script.config;
    std::optional<std::string> launchRecord = script.launchRecord;
    const std::optional<boost::json::object> form = script.launchForm;
    const std::optional<boost::json::object> bots = script.bots;
    Recording::ReplayServer::Options serverOptions;
    serverOptions.paced = options.paced;
    // The callback holds its own reference to the counter, so the counter lives as long as either
    // side needs it.
    serverOptions.clock = [clock = replay->clock_] { return clock->load(); };
    serverOptions.until = options.until.value_or(0);
    replay->server_ = std::make_unique<Recording::ReplayServer>(std::move(script), serverOptions);
    if (!replay->server_->Start(error)) {
        return nullptr;
    }
    // The scene content the recording's module read (else the one given now, else the
    // shipped one), its recorded addresses pointed at the stand-in.
    if (!config && o.configFile) {
        std::ifstream in(*o.configFile, std::ios::binary);
        config = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!config) {
        config = std::string(Common::Configuration::SceneContent::DefaultText());
    }
    {
        const auto path = work / "config.json";
        if (!WriteFile(path, replay->server_->ToStandIn(*config))) {
            *error = "cannot write the replay's scene content";
            return nullptr;
        }
        o.configFile = path.string();
    }
    if (launchRecord) {
        const auto path = work / "launch.json";
        if (!WriteFile(path, replay->server_->ToStandIn(*launchRecord))) {
            *error = "cannot write the replay's launch record";
            return nullptr;
        }
        o.launchRecordFile = path.string();
    } else {
        // These are set even when the form lacks the key, so main's value_or takes the empty text
        // rather than a stored or default choice.
        o.game = Text(*form, "gameName");
        o.variant = Text(*form, "gameVariant");
        o.name = Text(*form, "playerName");
        o.room = Text(*form, "roomCode");
        o.cookie = Text(*form, "awsAlbCookie");
        o.env = Text(*form, "environment");
        o.practice = Flag(*form, "isPracticeGame");
        // Without a recorded mode, the command line's player count stays in force.
        if (const auto mode = Integer(*form, "playerMode")) {
            o.players = static_cast<int>(*mode);
        }
    }
    if (bots) {
        o.bot = true;
        o.botIdle = Flag(*bots, "idle");
        // A negative count means the bot does not leave: main passes -1 when botLeave is unset.
        if (const auto leave = Integer(*bots, "leaveAfterRolls"); leave && *leave >= 0) {
            o.botLeave = static_cast<int>(*leave);
        }
    }
    // A replay cut short at an event is there to be looked at: --until 120 alone yields
    // replay-until-120.png, and having no time makes it a shot of the last frame.
    if (o.until && o.screenshots.empty()) {
        o.screenshots.push_back({"replay-until-" + std::to_string(*o.until) + ".png", std::nullopt});
    }
    return replay;
}

LauncherReplay::~LauncherReplay() {
    // Reset by hand because members are destroyed only after this body, which would delete the
    // folder under a live server.
    server_.reset();
    if (!workDir_.empty()) {
        std::error_code ec;
        // The error_code form reports a failed removal instead of throwing, and the result is
        // ignored: leftovers do not disturb the exit.
        std::filesystem::remove_all(workDir_, ec);
    }
}

void LauncherReplay::Install(Host::HostModule&) {
    if (speed_ != 1.0) {
        Engine::Engine::Instance().SetClock(std::make_shared<FasterClock>(speed_));
        // A protocol second shrinks to match the clock: at speed 20 it is 1000 / 20 = 50 ms.
        Session::SessionTiming::SetSecondMs(static_cast<std::int32_t>(std::lround(1000.0 / speed_)));
    }
}

void LauncherReplay::ObserveHostRecord(std::string_view json) {
    server_->ObserveHostRecord(json);
}

void LauncherReplay::Run(Host::HostModule& module, const std::function<void(double)>& onFrame) {
    using Clock = Networking::MainThreadWake::Clock;
    // Frames about 1/60 s apart on the replay's clock; each advances the frame clock by
    // the replay's time since the one before (at most kLongest, so a slow frame does not
    // starve the fixed steps). A frame after a scene load follows at once (its Starts), and
    // an event from a worker thread ends the wait early, as in HostModule::RunLoop.
    constexpr double kFrame = 1.0 / 60.0;
    constexpr double kLongest = 0.1;
    // Wall time between frames: at speed 20 about 0.83 ms.
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame / speed_));
    bool sceneLoaded = false;
    // The listener refers to a local variable, so it has to be removed before this method returns.
    const auto loadListener =
        Engine::SceneManager::sceneLoaded().AddListener([&sceneLoaded](Engine::Scene&) { sceneLoaded = true; });
    auto last = Clock::now();
    double replayed = 0;  // seconds of the replay's clock run so far
    while (!server_->Done()) {
        // Cleared before the inputs, so a load set off by an input or by the frame itself is
        // noticed.
        sceneLoaded = false;
        for (const ReplayScript::Action& input : server_->TakeHostInputs()) {
            Apply(module, input);
        }
        const auto now = Clock::now();
        // At speed 20, 3 ms of wall time advance the replay by 0.06 s, while 10 ms would be 0.2 s
        // and are cut to 0.1 s. The excess is dropped, not carried over, so the replay's clock
        // then runs slower than the nominal speed.
        const double delta = std::min(std::chrono::duration<double>(now - last).count() * speed_, kLongest);
        last = now;
        if (!module.RunFrame(static_cast<float>(delta))) {
            break;
        }
        replayed += delta;
        // Published after the frame, so the server's time does not run ahead of what the module
        // has processed.
        clock_->store(replayed);
        if (onFrame) {
            onFrame(replayed);
        }
        // The limit counts replayed seconds, not wall seconds: 60 at speed 20 takes at least 3 s.
        // Zero means no limit.
        if (options_.seconds > 0 && replayed >= options_.seconds) {
            break;
        }
        if (!sceneLoaded) {
            // Measured from the frame's start, so the work done counts towards the period.
            Networking::MainThreadWake::WaitUntil(now + period);
        }
    }
    Engine::SceneManager::sceneLoaded().RemoveListener(loadListener);
}

int LauncherReplay::Finish() {
    const auto verdict = server_->Finish();
    std::fprintf(stdout, "%s\n", verdict.text.c_str());
    std::fflush(stdout);
    // 3 keeps a divergence apart from the 1 and 2 that main returns for failed starts.
    return verdict.diverged ? 3 : 0;
}

}  // namespace Korvell::Apps
