#pragma once

#include <memory>
#include <string>

#include "engine/platform/Haptics.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"

namespace Korvell::Engine {

// The current implementations of the platform services. By default the desktop ones: a
// settings file in the data directory (opened on first use), a 1080×1920 portrait
// screen, a local network, a haptics motor that only counts. Tests swap in doubles.
// Main thread.
class Platform {
  public:
    static SettingsStore& settings();
    static Screen& screen();
    static Reachability& reachability();
    static Haptics& haptics();

    static void SetSettings(std::shared_ptr<SettingsStore> store);
    static void SetScreen(std::shared_ptr<Screen> screen);
    static void SetReachability(std::shared_ptr<Reachability> reachability);
    static void SetHaptics(std::shared_ptr<Haptics> haptics);

    // Saves the current settings, then reopens the settings file in this folder.
    static void SetDataDirectory(const std::string& path);

    // Fresh in-memory doubles for every service (settings in memory).
    static void UseTestDoubles();
    // Back to the desktop implementations (saving the current settings first).
    static void UseDesktopDefaults();
};

}  // namespace Korvell::Engine
