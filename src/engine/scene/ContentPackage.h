#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Korvell::Engine {

// Why a content package could not be used.
enum class ContentPackageError {
    None,
    Missing,             // no file at the path
    Unopenable,          // the file exists but cannot be read (permissions, a directory...)
    Corrupt,             // truncated, altered, or not a package at all
    UnsupportedVersion,  // a well-formed package of a format version this build cannot read
};

const char* ToString(ContentPackageError error);

struct ContentPackageOpenResult;

// A content package: which scenes (by registered name) and which content version a
// downloaded file holds, with named payload entries. File layout (little-endian):
//
//   "KVPK"  u16 formatVersion  u16 flags(0)
//   f32 contentVersion
//   u32 sceneCount, then per scene: u32 length, UTF-8 name
//   u32 entryCount, then per entry: u32 nameLength, name, u32 dataLength, data
//   32-byte SHA-256 of every byte before it
//
// The checksum is verified before anything else is read, so a truncated or altered file
// is reported as Corrupt and nothing from it is used. Immutable once opened.
class ContentPackage {
  public:
    static constexpr std::uint16_t kFormatVersion = 1;

    struct Entry {
        std::string name;
        std::vector<std::uint8_t> data;
    };

    using OpenResult = ContentPackageOpenResult;

    ContentPackage() = default;
    ContentPackage(float contentVersion, std::vector<std::string> sceneNames,
                   std::vector<Entry> entries = {});

    // Reads and validates a package file.
    static OpenResult Open(const std::string& path);
    // Validates package bytes (the file's whole contents).
    static OpenResult Parse(std::span<const std::uint8_t> bytes);

    // The file's bytes for this package.
    std::vector<std::uint8_t> Serialize() const;
    // Writes the file atomically (temporary file + rename). Returns false with a message.
    bool Write(const std::string& path, std::string* error = nullptr) const;

    float contentVersion() const { return contentVersion_; }
    const std::vector<std::string>& sceneNames() const { return sceneNames_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* FindEntry(const std::string& name) const;
    // The path it was opened from ("" when built in memory).
    const std::string& path() const { return path_; }

  private:
    float contentVersion_ = 0.0f;
    std::vector<std::string> sceneNames_;
    std::vector<Entry> entries_;
    std::string path_;
};

// What opening a package gave: the package, or why not.
struct ContentPackageOpenResult {
    std::optional<ContentPackage> package;
    ContentPackageError error = ContentPackageError::None;
    std::string message;  // for the log: what was wrong, with the path
    explicit operator bool() const { return package.has_value(); }
};

}  // namespace Korvell::Engine
