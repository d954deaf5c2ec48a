#include "host/HostModule.h"

#include "common/config/EnvironmentConfig.h"
#include "common/config/SceneContent.h"
#include "common/debugger/Debug.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/launch/GameCatalogue.h"
#include "common/launch/Launcher.h"
#include "common/launch/LauncherScene.h"
#include "engine/loop/Engine.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/HostCallback.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "host/LinkedGames.h"

#include <chrono>
#include <exception>
#include <thread>

namespace Korvell::Host {
namespace {

using Common::Debugger::Debug;

std::atomic<bool> gModuleExists{false};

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

std::unique_ptr<HostModule> HostModule::Create(const Options& options, std::string* error) {
    auto fail = [&](std::string why) {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::unique_ptr<HostModule>();
    };
    if (gModuleExists.exchange(true)) {
        return fail("a module exists already in this process");
    }
    std::unique_ptr<HostModule> module(new HostModule());
    try {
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
    Guarded("Module shutdown", [] {
        Engine::SceneManager::UnloadActiveScene();
        Common::Launcher::UnloadContentPackage();
        Common::NativePlatformCommunicator::Reset();
        Common::Launcher::SetUnreadableRecordObserver(nullptr);
        Engine::HostCallback::Set(nullptr);
        Engine::Engine::Instance().Reset();
        Common::Configuration::EnvironmentConfig::ResetActive();
        for (const Common::GameEntry& game : Common::GameCatalogue::Entries()) {
            if (game.resetActive) {
                game.resetActive();
            }
        }
    });
    gModuleExists.store(false);
}

void HostModule::SetHostMethod(HostMethod method) {
    Engine::HostCallback::Set(method ? Engine::HostCallback::Function(std::move(method))
                                     : Engine::HostCallback::Function());
}

void HostModule::SetRecordMonitor(RecordMonitor monitor) {
    if (!monitor) {
        Common::NativePlatformCommunicator::SetRecordObserver(nullptr);
        return;
    }
    Common::NativePlatformCommunicator::SetRecordObserver(
        [monitor = std::move(monitor)](const std::string& data, bool delivered) {
            monitor(data, delivered);
        });
}

void HostModule::SetUnreadableRecordMonitor(UnreadableRecordMonitor monitor) {
    if (!monitor) {
        Common::Launcher::SetUnreadableRecordObserver(nullptr);
        return;
    }
    Common::Launcher::SetUnreadableRecordObserver(
        [monitor = std::move(monitor)](const std::string& reason) { monitor(reason); });
}

bool HostModule::CallFromPlatform(std::string_view data) {
    return Guarded("callFromPlatform", [&] {
        Common::Launcher* launcher = FindLauncher();
        if (launcher == nullptr) {
            Debug::LogError("callFromPlatform : no Launcher in the active scene");
            return;
        }
        launcher->callFromPlatform(data);
    });
}

bool HostModule::ApplicationStateDidChange(std::string_view state) {
    return Guarded("applicationStateDidChange",
                   [&] { Common::NativePlatformCommunicator::applicationStateDidChange(state); });
}

std::string HostModule::LaunchDevelopment(const Common::StandAloneLauncher::Choices& choices) {
    std::string refusal;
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

bool HostModule::RunFrame(float deltaSeconds) {
    return Guarded("Frame", [&] { Engine::Engine::Instance().Tick(deltaSeconds < 0 ? 0.0f : deltaSeconds); });
}

bool HostModule::RunLoop(int framesPerSecond, double maxSeconds, const std::function<void(double)>& onFrame) {
    using Clock = std::chrono::steady_clock;
    const int fps = framesPerSecond > 0 ? framesPerSecond : 60;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto start = Clock::now();
    auto last = start;
    while (!stop_.load()) {
        const auto now = Clock::now();
        const float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        if (!RunFrame(delta)) {
            return false;
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (onFrame) {
            onFrame(elapsed);
        }
        if (maxSeconds > 0 && elapsed >= maxSeconds) {
            break;
        }
        std::this_thread::sleep_until(now + frame);
    }
    stop_.store(false);  // a stop ends one loop
    return true;
}

}  // namespace Korvell::Host
