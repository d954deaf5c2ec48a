/*
 * Moves settings between the inherited value map and a JSON file. Load runs once, from the
 * constructor, and fills the map only if every entry is acceptable; otherwise the store starts
 * empty and loadStatus_ tells why. Save serializes the whole map to a temporary file and renames
 * it over the target. The dirty_ flag links Save to the destructor, which writes only when
 * something is still unsaved.
 */
#include "engine/platform/FileSettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <boost/json.hpp>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "engine/core/Logger.h"

namespace Korvell::Engine {
namespace fs = std::filesystem;
namespace {

// Writes all bytes and flushes them to disk; false with errno set on failure.
bool WriteFully(const std::string& path, const std::string& bytes) {
    // Mode 0600 lets only the owning user read the file, and the rename in Save carries that mode
    // over to the settings file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // write may accept fewer bytes than asked. With 100 bytes and a first call that takes 60, done
    // is 60 and the next call sends the remaining 40.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            // close may overwrite errno, and Save reports the errno of the call that failed.
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before Save renames the file; otherwise a crash could leave the new
    // name on incomplete contents.
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

// Tries path.corrupt, then path.corrupt.1, path.corrupt.2 and so on until a name is unused, so
// earlier backups are not overwritten.
std::string FreeBackupName(const std::string& path) {
    std::error_code ec;
    std::string candidate = path + ".corrupt";
    for (int i = 1; fs::exists(candidate, ec); ++i) {
        candidate = path + ".corrupt." + std::to_string(i);
    }
    return candidate;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string path) : path_(std::move(path)) {
    Load();
}

FileSettingsStore::~FileSettingsStore() {
    if (dirty_) {
        // An exception leaving a destructor would end the program, so it is swallowed here.
        try {
            Save();
        } catch (...) {
        }
    }
}

void FileSettingsStore::Load() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        loadStatus_ = LoadStatus::NoFile;
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        loadStatus_ = LoadStatus::Unreadable;
        Logger::LogError("settings file " + path_ + " cannot be read; starting with empty settings");
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    boost::system::error_code jec;
    boost::json::value doc = boost::json::parse(text, jec);
    bool ok = !jec && doc.is_object();
    // Entries gather in a local map, so a bad one found halfway leaves values_ untouched.
    std::map<std::string, Value> loaded;
    if (ok) {
        for (const auto& kv : doc.as_object()) {
            const std::string key(kv.key());
            const auto& v = kv.value();
            // Integers must fit an int: 3000000000 parses as an int64 but fails this test, and no
            // later branch takes it. Like true, null or a nested object, it makes the whole file
            // count as corrupt.
            if (v.is_int64() && v.as_int64() >= std::numeric_limits<int>::min() &&
                v.as_int64() <= std::numeric_limits<int>::max()) {
                loaded[key] = static_cast<int>(v.as_int64());
            } else if (v.is_double() && std::isfinite(v.as_double())) {
                loaded[key] = static_cast<float>(v.as_double());
            } else if (v.is_string()) {
                loaded[key] = std::string(v.as_string());
            } else {
                ok = false;
                break;
            }
        }
    }
    if (!ok) {
        backupPath_ = FreeBackupName(path_);
        fs::rename(path_, backupPath_, ec);
        if (ec) {
            Logger::LogError("settings file " + path_ + " is corrupt and could not be kept aside (" +
                             ec.message() + "); starting with empty settings");
            // An empty path tells callers that no backup exists; the corrupt file is still in its
            // old place.
            backupPath_.clear();
        } else {
            Logger::LogError("settings file " + path_ + " is corrupt; kept it as " + backupPath_ +
                             " and started with empty settings");
        }
        loadStatus_ = LoadStatus::Corrupt;
        return;
    }
    values_ = std::move(loaded);
    loadStatus_ = LoadStatus::Loaded;
}

bool FileSettingsStore::Save() {
    boost::json::object doc;
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = static_cast<std::int64_t>(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // Non-finite floats have no JSON form; keep the key readable as 0.
            doc[key] = std::isfinite(*f) ? static_cast<double>(*f) : 0.0;
        } else {
            doc[key] = std::get<std::string>(value);
        }
    }
    const std::string text = boost::json::serialize(doc);

    std::error_code ec;
    const fs::path target(path_);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
    }
    // The temporary file sits in the target's folder because rename cannot cross file systems. The
    // process id keeps two processes from writing to the same temporary file.
    const std::string temp = path_ + ".tmp-" + std::to_string(::getpid());
    if (!WriteFully(temp, text)) {
        Logger::LogError("saving settings to " + path_ + " failed: " + std::strerror(errno));
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        Logger::LogError("saving settings to " + path_ + " failed: " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    // Reached only after the rename, so a failed save leaves the values marked unsaved and the
    // destructor tries once more.
    dirty_ = false;
    return true;
}

}  // namespace Korvell::Engine
