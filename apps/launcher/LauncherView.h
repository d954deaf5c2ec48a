#pragma once

#include <memory>
#include <string>
#include <vector>

#include "LauncherOptions.h"

namespace Korvell::Common {
struct GameEntry;
}
namespace Korvell::Host {
class HostModule;
}
namespace Korvell::View {
class View;
class SdlAudioBackend;
}  // namespace Korvell::View

namespace Korvell::Apps {

// The development host's view: a window when asked for or when a display is there (not
// with --headless), else an offscreen target when screenshots are wanted, else nothing.
// It draws each frame in the engine's render phase, forwards the window's keys to the
// module (app states, quit) and writes the screenshots when they come due. Main thread.
class LauncherView {
  public:
    // Nothing to show and nothing to shoot: nullptr. `game` (nullptr: not known, portrait
    // and generic shapes only) gives the orientation and installs its art.
    static std::unique_ptr<LauncherView> Start(const LauncherOptions& options, Host::HostModule& module,
                                               const Common::GameEntry* game);
    ~LauncherView();

    // After each frame, `elapsed` seconds into the run.
    void OnFrame(double elapsed);
    // At the end of the run: screenshots still due are taken of the last frame.
    void Finish(double elapsed);
    bool hasWindow() const;

  private:
    LauncherView() = default;
    void Shoot(const LauncherOptions::Screenshot& shot, double elapsed);

    Host::HostModule* module_ = nullptr;
    std::unique_ptr<View::View> view_;
    std::shared_ptr<View::SdlAudioBackend> audio_;
    std::vector<LauncherOptions::Screenshot> pending_;
    std::uint64_t renderHook_ = 0;
};

}  // namespace Korvell::Apps
