/*
 * Works out the data folder afresh on each Get, so a Set or a changed environment variable shows
 * in the next call. Get only builds a path; Ensure is the step that touches the disk.
 */
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Korvell::Engine {
namespace {

std::string& Chosen() {
    static std::string chosen;
    return chosen;
}

std::string FromEnv(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable gives null, which std::string cannot be built from. Unset and empty both
    // become "", so Get moves on to its next choice.
    return v != nullptr ? std::string(v) : std::string();
}

}  // namespace

std::string DataDirectory::Get() {
    if (!Chosen().empty()) {
        return Chosen();
    }
    if (auto dir = FromEnv("KORVELL_DATA_DIR"); !dir.empty()) {
        return dir;
    }
    if (auto xdg = FromEnv("XDG_DATA_HOME"); !xdg.empty()) {
        return (std::filesystem::path(xdg) / "korvell").string();
    }
    if (auto home = FromEnv("HOME"); !home.empty()) {
        return (std::filesystem::path(home) / ".local" / "share" / "korvell").string();
    }
    return "korvell-data";
}

void DataDirectory::Set(std::string path) {
    Chosen() = std::move(path);
}

bool DataDirectory::Ensure(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Decided by looking at the path, because create_directories also returns false when the
    // folder already exists.
    return std::filesystem::is_directory(path, ec);
}

}  // namespace Korvell::Engine
