/*
 * Owns one running game session and turns a host's calls into engine calls. Create claims a
 * process-wide flag, installs the device objects, registers the scenes and loads the launcher
 * scene; the destructor takes this down and releases the flag, also when Create gives up halfway.
 * In between, launches look up the Launcher in the active scene, device calls feed the shared
 * device objects, and RunFrame or RunLoop ticks the engine. Guarded turns exceptions from launches
 * and frames into a log line and a failure result. Launch, app-state, reachability and pointer
 * inputs are noted to the recorder before they are acted on.
 */
#include "host/HostModule.h"

#include "common/config/EnvironmentConfig.h"
#include "common/config/SceneContent.h"
#include "common/debugger/Debug.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/json/JsonRecord.h"
#include "common/launch/DataFromPlatform.h"
#include "common/launch/GameCatalogue.h"
#include "common/launch/Launcher.h"
#include "common/launch/LauncherScene.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/HostCallback.h"
#include "engine/platform/HostHaptics.h"
#include "engine/platform/HostReachability.h"
#include "engine/platform/HostScreen.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "host/LinkedGames.h"
#include "networking/threads/MainThreadWake.h"
#include "recording/Recorder.h"
#include "recording/RecordingFormat.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <exception>

namespace Korvell::Host {
namespace {

using Common::Debugger::Debug;

// Process-wide because the engine, scene manager and platform services are reached through static
// calls, so two modules would share them.
std::atomic<bool> gModuleExists{false};

// Runs `f` and returns true only when it did not throw. `what` opens the log line: a throwing
// frame logs "Frame failed : " and the exception's text.
template <typename F>
bool Guarded(const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string(what) + " failed : " + e.what());
    } catch (...) {
        Debug::LogError(std::string(what) + " failed");
    }
    return false;
}

Common::Launcher* FindLauncher() {
    return Engine::SceneManager::FindObjectOfType<Common::Launcher>();
}

}  // namespace

HostModule::HostModule()
    : reachability_(std::make_shared<Engine::HostReachability>()),
      screen_(std::make_shared<Engine::HostScreen>()),
      haptics_(std::make_shared<Engine::HostHaptics>()) {}

std::unique_ptr<HostModule> HostModule::Create(const Options& options, std::string* error) {
    // Passes the reason on if the caller asked for one, and returns null. Once `module` exists,
    // returning from Create also destroys it, which takes down the steps done so far and clears
    // the flag.
    auto fail = [&](std::string why) {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::unique_ptr<HostModule>();
    };
    // exchange tests and claims the flag in one step, so of two threads calling at once just one
    // gets on. This refusal comes before `module` is constructed, so the flag stays set for the
    // module that holds it.
    if (gModuleExists.exchange(true)) {
        return fail("a module exists already in this process");
    }
    std::unique_ptr<HostModule> module(new HostModule());
    try {
        // Installed before the launcher scene loads, so its objects meet the host's devices from
        // the start. The module keeps shared pointers to the same objects, which is how its later
        // Set calls reach the engine.
        Engine::Platform::SetReachability(module->reachability_);
        Engine::Platform::SetScreen(module->screen_);
        Engine::Platform::SetHaptics(module->haptics_);
        if (!options.dataDir.empty()) {
            if (!Engine::DataDirectory::Ensure(options.dataDir)) {
                return fail("cannot create the data folder " + options.dataDir);
            }
            Engine::Platform::SetDataDirectory(options.dataDir);
        }
        std::string contentError;
        if (!options.sceneContentPath.empty() &&
            !Common::Configuration::SceneContent::LoadFile(options.sceneContentPath, &contentError)) {
            return fail(contentError);
        }
        module->sceneContentPath_ = options.sceneContentPath;
        // Every record passes the recording (when one runs) and then the host's monitor.
        Common::NativePlatformCommunicator::SetRecordObserver(
            [monitor = module->recordMonitor_](const std::string& data, bool delivered) {
                Recording::Recorder::Note(Recording::RecordingFormat::kHost,
                                          {{"record", data}, {"delivered", delivered}});
                // The shared slot is looked at for each record, so a monitor given later to
                // SetRecordMonitor takes effect without installing a new observer. Until then the
                // slot is empty and is skipped.
                if (*monitor) {
                    (*monitor)(data, delivered);
                }
            });
        // The order matters: the catalogue must be filled before the loop reads its entries, and
        // the scenes registered before LoadScene asks for one by name.
        RegisterLinkedGames();
        Common::LauncherScene::Register();
        for (const Common::GameEntry& game : Common::GameCatalogue::Entries()) {
            if (game.registerScenes) {
                game.registerScenes();
            }
        }
        if (!Engine::SceneManager::LoadScene(Common::LauncherScene::Name)) {
            return fail("the launcher scene could not be loaded");
        }
    } catch (const std::exception& e) {
        return fail(std::string("module set-up failed: ") + e.what());
    }
    return module;
}

HostModule::~HostModule() {
    // The recording ends first, so records sent while the scene unloads are not part of it.
    StopRecording();
    Guarded("Module shutdown", [] {
        // The scene goes first, while the communicator, the host callback and the device services
        // are still installed, because its objects may use them as they close.
        Engine::SceneManager::UnloadActiveScene();
        Common::Launcher::UnloadContentPackage();
        Common::NativePlatformCommunicator::Reset();
        Common::Launcher::SetUnreadableRecordObserver(nullptr);
        Engine::HostCallback::Set(nullptr);
        Engine::Engine::Instance().Reset();
        Engine::Input::Reset();
        Engine::Platform::SetReachability(nullptr);
        Engine::Platform::SetScreen(nullptr);
        Engine::Platform::SetHaptics(nullptr);
        Common::Configuration::EnvironmentConfig::ResetActive();
        for (const Common::GameEntry& game : Common::GameCatalogue::Entries()) {
            if (game.resetActive) {
                game.resetActive();
            }
        }
    });
    // Outside the guard, so the flag clears even when a shutdown step threw, and last, so no new
    // module can start while this one is still resetting shared state.
    gModuleExists.store(false);
}

void HostModule::SetHostMethod(HostMethod method) {
    Engine::HostCallback::Set(method ? Engine::HostCallback::Function(std::move(method))
                                     : Engine::HostCallback::Function());
}

void HostModule::SetRecordMonitor(RecordMonitor monitor) {
    *recordMonitor_ = std::move(monitor);
}

void HostModule::SetUnreadableRecordMonitor(UnreadableRecordMonitor monitor) {
    // An empty monitor is not wrapped: the lambda below would count as a set observer and throw
    // std::bad_function_call when run.
    if (!monitor) {
        Common::Launcher::SetUnreadableRecordObserver(nullptr);
        return;
    }
    Common::Launcher::SetUnreadableRecordObserver(
        [monitor = std::move(monitor)](const std::string& reason) { monitor(reason); });
}

// Two outcomes are tracked apart: Guarded's result tells whether anything threw, and `readable`
// whether the text parses as DataFromPlatform. A throw wins, so the caller gets Failed even if the
// record parsed.
HostModule::LaunchCall HostModule::CallFromPlatform(std::string_view data) {
    bool readable = false;
    // Noted before parsing, so a record that cannot be read, or whose launch throws, is still in
    // the recording.
    Recording::Recorder::Note(Recording::RecordingFormat::kLaunch, {{"record", data}});
    const bool ok = Guarded("callFromPlatform", [&] {
        // This parse just feeds the return value; the launcher is handed the raw text, not the
        // parsed record.
        readable = Common::Json::Read<Common::DataFromPlatform>(data).has_value();
        Common::Launcher* launcher = FindLauncher();
        if (launcher == nullptr) {
            Debug::LogError("callFromPlatform : no Launcher in the active scene");
            return;
        }
        launcher->callFromPlatform(data);
    });
    if (!ok) {
        return LaunchCall::Failed;
    }
    return readable ? LaunchCall::Accepted : LaunchCall::Unreadable;
}

bool HostModule::ApplicationStateDidChange(std::string_view state) {
    Recording::Recorder::Note(Recording::RecordingFormat::kAppState, {{"state", state}});
    return Guarded("applicationStateDidChange",
                   [&] { Common::NativePlatformCommunicator::applicationStateDidChange(state); });
}

std::string HostModule::LaunchDevelopment(const Common::StandAloneLauncher::Choices& choices) {
    // Filled inside the guarded lambda. If the lambda throws, the caller gets the fixed text at
    // the end instead, and the exception's own text goes to the log.
    std::string refusal;
    Recording::Recorder::Note(Recording::RecordingFormat::kLaunchForm,
                              {{"gameName", choices.gameName},
                               {"gameVariant", choices.gameVariant},
                               {"playerName", choices.playerName},
                               {"roomCode", choices.roomCode},
                               {"playerMode", std::int64_t{choices.playerMode}},
                               {"awsAlbCookie", choices.awsAlbCookie},
                               {"isPracticeGame", choices.isPracticeGame},
                               {"environment", choices.environment}});
    const bool ok = Guarded("Development launch", [&] {
        Common::Launcher* launcher = FindLauncher();
        if (launcher == nullptr) {
            refusal = "no Launcher in the active scene";
            return;
        }
        refusal = Common::StandAloneLauncher::Launch(*launcher, choices);
    });
    return ok ? refusal : "the development launch failed";
}

void HostModule::SetReachability(Engine::NetworkReachability reachability) {
    using Engine::NetworkReachability;
    // Two values are named and any other is noted as "local", so a new enum value needs its own
    // branch here to be told apart in a recording.
    Recording::Recorder::Note(
        Recording::RecordingFormat::kReachability,
        {{"value", std::string_view(reachability == NetworkReachability::NotReachable ? "none"
                                    : reachability == NetworkReachability::ReachableViaCarrierDataNetwork
                                        ? "carrier"
                                        : "local")}});
    reachability_->Set(reachability);
}

void HostModule::PointerEvent(int pointerId, PointerPhase phase, float x, float y) {
    // Indexed by the PointerPhase value, so the order must match the enum: Down, Move, Up, Cancel.
    static constexpr const char* kPhases[] = {"down", "move", "up", "cancel"};
    // The note holds the host's own coordinates, before the flip below. With an input height of
    // 1080, a host y of 100 is noted as 100 and reaches the engine as 980.
    Recording::Recorder::Note(Recording::RecordingFormat::kPointer,
                              {{"id", std::int64_t{pointerId}},
                               {"phase", std::string_view(kPhases[static_cast<int>(phase)])},
                               {"x", double{x}},
                               {"y", double{y}}});
    // The host counts rows from the top, the engine from the bottom.
    const Engine::Vector2 at{x, static_cast<float>(screen_->inputHeight()) - y};
    switch (phase) {
        case PointerPhase::Down:
            Engine::Input::InjectPointerDown(pointerId, at);
            break;
        case PointerPhase::Move:
            Engine::Input::InjectPointerMove(pointerId, at);
            break;
        case PointerPhase::Up:
            Engine::Input::InjectPointerUp(pointerId, at);
            break;
        case PointerPhase::Cancel:
            // Lifted far off the screen: a release away from the press clicks nothing.
            Engine::Input::InjectPointerUp(pointerId, Engine::Vector2{-1.0e6f, -1.0e6f});
            break;
    }
}

void HostModule::SetScreenSize(int width, int height) {
    screen_->SetSize(width, height);
}

void HostModule::SetSafeAreaInsets(int left, int top, int right, int bottom) {
    screen_->SetInsets({left, top, right, bottom});
}

void HostModule::SetOrientation(Engine::ScreenOrientation orientation) {
    screen_->SetOrientation(orientation);
}

void HostModule::SetVibrateMethod(std::function<void()> method) {
    haptics_->SetMethod(std::move(method));
}

void HostModule::SetKeepAwakeMethod(std::function<void(bool)> method) {
    screen_->SetKeepAwakeMethod(std::move(method));
}

// `why` must not be null, unlike `error` in Create. It is set for the two refusals; if the game's
// installer throws, the result is also false but `why` stays as it was and the reason is in the
// log.
bool HostModule::InstallBots(std::string_view gameName, std::string* why) {
    const Common::GameEntry* game = Common::GameCatalogue::Find(gameName);
    if (game == nullptr) {
        *why = "the game \"" + std::string(gameName) + "\" is not linked (linked: " +
               Common::GameCatalogue::NamesText() + ")";
        return false;
    }
    if (!game->installBots) {
        *why = "the game " + game->name + " has no bots";
        return false;
    }
    // Noted before the install runs, so the recording has the request even if the installer
    // throws.
    NoteBots(game->name, false, -1);
    return Guarded("Installing bots", [&] { game->installBots({}); });
}

void HostModule::NoteBots(std::string_view gameName, bool idle, int leaveAfterRolls) {
    Recording::Recorder::Note(Recording::RecordingFormat::kBots,
                              {{"game", gameName}, {"idle", idle}, {"leaveAfterRolls", std::int64_t{leaveAfterRolls}}});
}

bool HostModule::StartRecording(const std::string& path, std::size_t ringEvents, std::string* error) {
    if (!Recording::Recorder::Start({path, ringEvents}, error)) {
        return false;
    }
    // The file is read again here, in binary mode so that its bytes are noted unchanged. If it
    // cannot be opened, the noted text is empty and the recording still starts.
    if (!sceneContentPath_.empty()) {
        std::ifstream in(sceneContentPath_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Recording::Recorder::Note(Recording::RecordingFormat::kConfig, {{"text", text.str()}});
    }
    return true;
}

void HostModule::StopRecording() {
    Recording::Recorder::Stop();
}

bool HostModule::RunFrame(float deltaSeconds) {
    // A negative delta is raised to zero, so a host's clock that steps back does not tick the
    // engine backwards.
    return Guarded("Frame", [&] { Engine::Engine::Instance().Tick(deltaSeconds < 0 ? 0.0f : deltaSeconds); });
}

bool HostModule::RunLoop(int framesPerSecond, double maxSeconds, const std::function<void(double)>& onFrame) {
    using Clock = Networking::MainThreadWake::Clock;
    // Zero or a negative rate falls back to 60, which also keeps the division below away from
    // zero. At 60 the period is about 16.7 ms.
    const int fps = framesPerSecond > 0 ? framesPerSecond : 60;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // A frame that loaded a scene is followed by the next one at once, so the new scene's
    // Start does not wait out a pacing sleep.
    bool sceneLoaded = false;
    const auto loadListener =
        Engine::SceneManager::sceneLoaded().AddListener([&sceneLoaded](Engine::Scene&) { sceneLoaded = true; });
    const auto start = Clock::now();
    // Starting from `start` makes the first frame's delta close to zero.
    auto last = start;
    bool ok = true;
    while (!stop_.load()) {
        const auto now = Clock::now();
        const float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        // Cleared before the frame, so the check ahead of the sleep sees just the loads of this
        // frame and its onFrame.
        sceneLoaded = false;
        if (!RunFrame(delta)) {
            ok = false;
            break;
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (onFrame) {
            onFrame(elapsed);
        }
        // Checked after the frame and its callback, so even a tiny limit does not cut a frame
        // short, and onFrame is told about the last one too.
        if (maxSeconds > 0 && elapsed >= maxSeconds) {
            break;
        }
        // The pacing sleep ends early when a worker thread posts an event for the main
        // thread (a socket event, an HTTP answer): it runs in the next frame's event phase
        // without waiting out the rest of this frame's period.
        if (!sceneLoaded) {
            // The deadline counts from the frame's start, not its end: after a 5 ms frame at 60
            // per second, about 11.7 ms are left to wait.
            Networking::MainThreadWake::WaitUntil(now + frame);
        }
    }
    // The listener refers to a local variable, so it must be gone before this function returns.
    // The loop's exits are breaks rather than returns so that they pass through here.
    Engine::SceneManager::sceneLoaded().RemoveListener(loadListener);
    stop_.store(false);  // a stop ends one loop
    return ok;
}

}  // namespace Korvell::Host
