#pragma once

#include "common/launch/StandAloneLauncher.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Korvell::Engine {
class HostHaptics;
class HostReachability;
class HostScreen;
enum class NetworkReachability;
enum class ScreenOrientation;
}  // namespace Korvell::Engine

namespace Korvell::Host {

// The module as a host sees it: created once per process, it registers the linked games
// (Common::GameCatalogue) and their scenes, loads the launcher scene and passes the
// host's calls on. It installs the device services the host feeds (reachability,
// screen, haptics) and puts the desktop ones back when it closes. Behind the C interface
// (korvell_host.h); the development launcher also uses LaunchDevelopment.
// Main thread, except RequestStop, SetReachability and PointerEvent. Nothing here throws.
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

    enum class LaunchCall { Accepted, Unreadable, Failed };
    // Hands the record to the launcher; Unreadable when the launcher will not be able to
    // read it (it is handed on all the same, and the launcher logs it and sends nothing).
    LaunchCall CallFromPlatform(std::string_view data);
    bool ApplicationStateDidChange(std::string_view state);
    // The development form's launch; returns the refusal text, or "" when launched.
    std::string LaunchDevelopment(const Common::StandAloneLauncher::Choices& choices);

    // Device services. Any thread.
    void SetReachability(Engine::NetworkReachability reachability);
    enum class PointerPhase { Down, Move, Up, Cancel };
    // Screen pixels with the origin at the top left (the host's convention).
    void PointerEvent(int pointerId, PointerPhase phase, float x, float y);
    // Main thread.
    void SetScreenSize(int width, int height);
    void SetSafeAreaInsets(int left, int top, int right, int bottom);
    void SetOrientation(Engine::ScreenOrientation orientation);
    void SetVibrateMethod(std::function<void()> method);
    void SetKeepAwakeMethod(std::function<void(bool)> method);
    // The game's bots for later launches; false (with the reason) for a game this build
    // does not link or without bots.
    bool InstallBots(std::string_view gameName, std::string* why);
    // Notes bots a development host installed itself (the launcher's bot options), so a
    // recording can replay them.
    static void NoteBots(std::string_view gameName, bool idle, int leaveAfterRolls);

    // Writes a recording of the session to `path` (Recording::Recorder: one JSON line per
    // event, secrets masked); `ringEvents` > 0 keeps only about the newest that many. The
    // scene content the module read is its first event. False, with the reason, when the
    // file cannot be written. Ends with StopRecording or the module.
    bool StartRecording(const std::string& path, std::size_t ringEvents, std::string* error);
    void StopRecording();

    bool RunFrame(float deltaSeconds);
    // Frames on the real clock until RequestStop or maxSeconds (<= 0: no limit). A stop
    // requested before the loop starts ends it after its first frame.
    // `onFrame` (may be empty) runs after each frame with the seconds since the loop began.
    bool RunLoop(int framesPerSecond, double maxSeconds, const std::function<void(double)>& onFrame = {});
    void RequestStop() { stop_.store(true); }

  private:
    HostModule();
    std::atomic<bool> stop_{false};
    std::string sceneContentPath_;
    std::shared_ptr<RecordMonitor> recordMonitor_ = std::make_shared<RecordMonitor>();
    std::shared_ptr<Engine::HostReachability> reachability_;
    std::shared_ptr<Engine::HostScreen> screen_;
    std::shared_ptr<Engine::HostHaptics> haptics_;
};

}  // namespace Korvell::Host
