#pragma once

#include "common/launch/StandAloneLauncher.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Korvell::Host {

// The module as a host sees it: created once per process, it registers the linked games
// (Common::GameCatalogue) and their scenes, loads the launcher scene and passes the
// host's calls on. Behind the C interface
// (korvell_host.h); the development launcher also uses LaunchDevelopment.
// Main thread, except RequestStop. Nothing here throws.
class HostModule {
  public:
    struct Options {
        std::string dataDir;
        std::string sceneContentPath;
    };
    using HostMethod = std::function<void(std::string_view json)>;
    using RecordMonitor = std::function<void(std::string_view json, bool delivered)>;

    // Null (with `error` set) when a module exists already or the set-up failed.
    static std::unique_ptr<HostModule> Create(const Options& options, std::string* error);
    ~HostModule();
    HostModule(const HostModule&) = delete;
    HostModule& operator=(const HostModule&) = delete;

    void SetHostMethod(HostMethod method);
    void SetRecordMonitor(RecordMonitor monitor);
    // Sees each launch record the module could not read, with the reason (the module logs
    // it and sends nothing). For development hosts; empty: none.
    using UnreadableRecordMonitor = std::function<void(std::string_view reason)>;
    void SetUnreadableRecordMonitor(UnreadableRecordMonitor monitor);

    bool CallFromPlatform(std::string_view data);
    bool ApplicationStateDidChange(std::string_view state);
    // The development form's launch; returns the refusal text, or "" when launched.
    std::string LaunchDevelopment(const Common::StandAloneLauncher::Choices& choices);

    bool RunFrame(float deltaSeconds);
    // Frames on the real clock until RequestStop or maxSeconds (<= 0: no limit). A stop
    // requested before the loop starts ends it after its first frame.
    // `onFrame` (may be empty) runs after each frame with the seconds since the loop began.
    bool RunLoop(int framesPerSecond, double maxSeconds, const std::function<void(double)>& onFrame = {});
    void RequestStop() { stop_.store(true); }

  private:
    HostModule() = default;
    std::atomic<bool> stop_{false};
};

}  // namespace Korvell::Host
