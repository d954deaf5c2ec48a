/*
 * Holds the process's current settings, screen, reachability and haptics services and lets each be
 * swapped. Screen, reachability and haptics exist from the start, while the settings store is
 * opened on first use, so a data directory chosen earlier takes effect. Accessors return plain
 * references into the shared pointers, so fetch them again after a swap: the old object may be
 * gone.
 */
#include "engine/platform/Platform.h"

#include <filesystem>

#include "engine/core/Logger.h"
#include "engine/platform/CountingHaptics.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileSettingsStore.h"
#include "engine/platform/FixedReachability.h"
#include "engine/platform/MemorySettingsStore.h"

namespace Korvell::Engine {
namespace {

struct Services {
    // Null means not opened yet; settings() then opens the file.
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<Reachability> reachability = std::make_shared<FixedReachability>();
    std::shared_ptr<Haptics> haptics = std::make_shared<CountingHaptics>();
};

Services& TheServices() {
    static Services services;
    return services;
}

std::shared_ptr<SettingsStore> OpenSettingsFile() {
    const std::string dir = DataDirectory::Get();
    if (!DataDirectory::Ensure(dir)) {
        Logger::LogError("data directory " + dir + " cannot be created; settings will not persist");
    }
    // A store is returned even if the folder could not be made, so settings() has an object to
    // dereference.
    return std::make_shared<FileSettingsStore>((std::filesystem::path(dir) / "settings.json").string());
}

}  // namespace

SettingsStore& Platform::settings() {
    auto& s = TheServices();
    if (!s.settings) {
        s.settings = OpenSettingsFile();
    }
    return *s.settings;
}

Screen& Platform::screen() {
    return *TheServices().screen;
}
Reachability& Platform::reachability() {
    return *TheServices().reachability;
}
Haptics& Platform::haptics() {
    return *TheServices().haptics;
}

// Null is allowed here: the next settings() call opens the file store again.
void Platform::SetSettings(std::shared_ptr<SettingsStore> store) {
    TheServices().settings = std::move(store);
}
void Platform::SetScreen(std::shared_ptr<Screen> screen) {
    // Null selects a default object, because screen() dereferences the pointer without a test. The
    // reachability and haptics setters do the same.
    TheServices().screen = screen ? std::move(screen) : std::make_shared<Screen>();
}
void Platform::SetReachability(std::shared_ptr<Reachability> reachability) {
    TheServices().reachability =
        reachability ? std::move(reachability) : std::make_shared<FixedReachability>();
}
void Platform::SetHaptics(std::shared_ptr<Haptics> haptics) {
    TheServices().haptics = haptics ? std::move(haptics) : std::make_shared<CountingHaptics>();
}

void Platform::SetDataDirectory(const std::string& path) {
    auto& s = TheServices();
    // Values of the open store are saved to their old place before the directory changes. They are
    // not carried over: the new store holds what its own file contains.
    if (s.settings) {
        s.settings->Save();
    }
    DataDirectory::Set(path);
    s.settings = OpenSettingsFile();
}

void Platform::UseTestDoubles() {
    auto& s = TheServices();
    // With a memory store in place, settings() finds a non-null pointer and does not open the
    // file.
    s.settings = std::make_shared<MemorySettingsStore>();
    s.screen = std::make_shared<Screen>();
    s.reachability = std::make_shared<FixedReachability>();
    s.haptics = std::make_shared<CountingHaptics>();
}

void Platform::UseDesktopDefaults() {
    auto& s = TheServices();
    if (s.settings) {
        s.settings->Save();
    }
    // Left null rather than reopened, so the data directory is looked up at the next settings()
    // call.
    s.settings.reset();
    s.screen = std::make_shared<Screen>();
    s.reachability = std::make_shared<FixedReachability>();
    s.haptics = std::make_shared<CountingHaptics>();
}

}  // namespace Korvell::Engine
