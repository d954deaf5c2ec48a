#pragma once

#include <string>

#include "engine/platform/SettingsValues.h"

namespace Korvell::Engine {

// The desktop settings store: one JSON file (an object of key → number or text; integers
// are written without a fraction, floats with one). Loaded at construction; Save writes a
// temporary file next to it, flushes it to disk and renames it over the old one, so a
// crash leaves either the old or the new file. A file that cannot be read as settings is
// renamed aside (settings.json.corrupt, .corrupt.1, ...) and the store starts empty; the
// next Save writes a fresh file. Main thread.
class FileSettingsStore final : public SettingsValues {
  public:
    enum class LoadStatus { Loaded, NoFile, Corrupt, Unreadable };

    explicit FileSettingsStore(std::string path);
    // Saves unsaved values (errors are logged).
    ~FileSettingsStore() override;

    bool Save() override;

    const std::string& path() const { return path_; }
    LoadStatus loadStatus() const { return loadStatus_; }
    // Where a corrupt file was kept ("" when none was).
    const std::string& backupPath() const { return backupPath_; }

  private:
    void Load();
    std::string path_;
    LoadStatus loadStatus_ = LoadStatus::NoFile;
    std::string backupPath_;
};

}  // namespace Korvell::Engine
