#pragma once

#include "LauncherOptions.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Korvell::Host {
class HostModule;
}
namespace Korvell::Recording {
class ReplayServer;
}

namespace Korvell::Apps {

// --replay FILE: reads the recording, starts the loopback stand-in and turns the
// recorded launch into the launcher's own options (the launch, the bots, the scene
// content with the recorded addresses pointed at the stand-in, a fresh data folder).
// Then it runs the frames on a clock of its own (without --paced, the frame clock, the
// engine's real-time clock and the session's protocol second all run kSpeed times
// faster than the wall), applies the recorded host inputs when due, hands every record
// for the host to the stand-in and ends once the script is done. Main thread.
class LauncherReplay {
  public:
    static constexpr double kSpeed = 20;

    // Nothing, with the reason, for a recording that cannot be replayed.
    static std::unique_ptr<LauncherReplay> Prepare(const LauncherOptions& options, std::string* error);
    ~LauncherReplay();

    // The options the launch runs with: the recording's launch in place of the command line's.
    const LauncherOptions& options() const { return options_; }

    // Before the launch: the clocks.
    void Install(Host::HostModule& module);
    void ObserveHostRecord(std::string_view json);
    // Frames until the script is done or the module stops; `onFrame` with the seconds
    // of the replay's clock.
    void Run(Host::HostModule& module, const std::function<void(double)>& onFrame);
    // Stops the stand-in; prints the verdict; the exit status (0, or 3 on a divergence).
    int Finish();

  private:
    LauncherReplay() = default;

    LauncherOptions options_;
    std::unique_ptr<Recording::ReplayServer> server_;
    std::string workDir_;
    double speed_ = 1;
    // The replay's clock: the seconds the frames have run (the stand-in times its actions by it).
    std::shared_ptr<std::atomic<double>> clock_ = std::make_shared<std::atomic<double>>(0.0);
};

}  // namespace Korvell::Apps
