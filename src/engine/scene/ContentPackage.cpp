/*
 * Reads and writes a package file holding a content version, scene names and named data entries.
 * The layout is the magic, a 16-bit format version, 16-bit flags, the content version, the counted
 * scene names, the counted entries, and last a SHA-256 digest of everything before it. Integers
 * are little-endian, and text follows its 32-bit length. Open loads the whole file for Parse,
 * which verifies the digest before it reads the fields; Write saves the output of Serialize
 * through a temporary file. Parse and Serialize must keep the same field order.
 */
#include "engine/scene/ContentPackage.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Korvell::Engine {
namespace fs = std::filesystem;
namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'K', 'V', 'P', 'K'};
constexpr std::size_t kDigestSize = 32;
// Magic, format version and flags. With the digest, the shortest input that Parse looks into is 8
// + 32 = 40 bytes.
constexpr std::size_t kHeaderSize = 4 + 2 + 2;
// Larger files are refused before reading: no shipped package comes near this.
constexpr std::uintmax_t kMaxFileSize = 1ull << 30;

bool Sha256(std::span<const std::uint8_t> bytes, std::array<std::uint8_t, kDigestSize>& out) {
    unsigned int length = 0;
    return EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, EVP_sha256(), nullptr) == 1 &&
           length == kDigestSize;
}

// Reads fields in sequence from a view of bytes that it does not own. A read that does not fit
// returns false; the fixed-size reads and Bytes then leave the position where it was.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool U16(std::uint16_t& v) {
        if (!Has(2)) {
            return false;
        }
        // Low byte first: the bytes 0x02 0x01 give 0x0102, which is 258.
        v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (!Has(4)) {
            return false;
        }
        // Each byte is widened to unsigned before the shift, since a byte of 0x80 or more shifted
        // by 24 would not fit a signed int.
        v = static_cast<std::uint32_t>(bytes_[pos_]) | (static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8) |
            (static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16) |
            (static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24);
        pos_ += 4;
        return true;
    }
    bool Bytes(std::size_t n, std::span<const std::uint8_t>& out) {
        if (!Has(n)) {
            return false;
        }
        // Hands out a view, not a copy, so it is valid only as long as the underlying buffer.
        out = bytes_.subspan(pos_, n);
        pos_ += n;
        return true;
    }
    bool Text(std::string& out) {
        std::uint32_t n = 0;
        std::span<const std::uint8_t> raw;
        // If the length is read but the text does not fit, the position stays behind the length;
        // the callers give up on the first failure.
        if (!U32(n) || !Bytes(n, raw)) {
            return false;
        }
        out.assign(raw.begin(), raw.end());
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - pos_; }

  private:
    // Comparing with the bytes left avoids computing pos_ + n, which could overflow. pos_ never
    // exceeds the size, so the subtraction cannot wrap: with 10 bytes and pos_ at 8, n = 2 fits
    // and n = 3 does not.
    bool Has(std::size_t n) const { return n <= bytes_.size() - pos_; }
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        // The cast keeps the lowest eight bits, so the bytes go out from lowest to highest, as
        // Reader::U32 expects them.
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void PutText(std::vector<std::uint8_t>& out, const std::string& s) {
    PutU32(out, static_cast<std::uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// Builds a result without a package, so the error and message are what the caller has to go by.
ContentPackage::OpenResult Fail(ContentPackageError error, std::string message) {
    ContentPackage::OpenResult r;
    r.error = error;
    r.message = std::move(message);
    return r;
}

}  // namespace

const char* ToString(ContentPackageError error) {
    switch (error) {
        case ContentPackageError::None:
            return "none";
        case ContentPackageError::Missing:
            return "missing";
        case ContentPackageError::Unopenable:
            return "unopenable";
        case ContentPackageError::Corrupt:
            return "corrupt";
        case ContentPackageError::UnsupportedVersion:
            return "unsupported version";
    }
    // Reached only for a value outside the enumerators. With no default case, a compiler can warn
    // when a new enumerator is not handled.
    return "unknown";
}

ContentPackage::ContentPackage(float contentVersion, std::vector<std::string> sceneNames,
                               std::vector<Entry> entries)
    : contentVersion_(contentVersion), sceneNames_(std::move(sceneNames)), entries_(std::move(entries)) {}

// Compares names exactly and returns the first match; Parse accepts duplicate names, and later
// ones are not found here. The pointer refers into entries_, so it must not outlive the package.
const ContentPackage::Entry* ContentPackage::FindEntry(const std::string& name) const {
    for (const auto& e : entries_) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

std::vector<std::uint8_t> ContentPackage::Serialize() const {
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    PutU16(out, kFormatVersion);
    // The flags field. Parse refuses a value other than zero.
    PutU16(out, 0);
    // Stores the bit pattern of the float, so the value reads back exactly, with no rounding
    // through text.
    PutU32(out, std::bit_cast<std::uint32_t>(contentVersion_));
    PutU32(out, static_cast<std::uint32_t>(sceneNames_.size()));
    for (const auto& s : sceneNames_) {
        PutText(out, s);
    }
    PutU32(out, static_cast<std::uint32_t>(entries_.size()));
    for (const auto& e : entries_) {
        PutText(out, e.name);
        PutU32(out, static_cast<std::uint32_t>(e.data.size()));
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    std::array<std::uint8_t, kDigestSize> digest{};
    Sha256(out, digest);
    // The digest covers what was written up to here and is not part of its own input, so it has to
    // be appended last.
    out.insert(out.end(), digest.begin(), digest.end());
    return out;
}

ContentPackage::OpenResult ContentPackage::Parse(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderSize + kDigestSize ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        return Fail(ContentPackageError::Corrupt, "not a content package (too short or wrong magic)");
    }
    const auto body = bytes.first(bytes.size() - kDigestSize);
    std::array<std::uint8_t, kDigestSize> digest{};
    if (!Sha256(body, digest)) {
        return Fail(ContentPackageError::Corrupt, "checksum could not be computed");
    }
    // Checked before the version, so a file of another format version is reported as
    // UnsupportedVersion only if it too ends in a digest of this kind; otherwise it counts as
    // corrupt.
    if (!std::equal(digest.begin(), digest.end(), bytes.end() - kDigestSize)) {
        return Fail(ContentPackageError::Corrupt, "checksum mismatch (truncated or altered)");
    }
    Reader r(body.subspan(kMagic.size()));
    std::uint16_t version = 0;
    std::uint16_t flags = 0;
    // These two reads cannot fail: the length check above leaves at least four bytes between the
    // magic and the digest.
    r.U16(version);
    r.U16(flags);
    if (version != kFormatVersion) {
        return Fail(ContentPackageError::UnsupportedVersion, "format version " + std::to_string(version) +
                                                                 " (this build reads " +
                                                                 std::to_string(kFormatVersion) + ")");
    }
    if (flags != 0) {
        return Fail(ContentPackageError::UnsupportedVersion, "unknown format flags " + std::to_string(flags));
    }
    ContentPackage package;
    std::uint32_t versionBits = 0;
    std::uint32_t sceneCount = 0;
    if (!r.U32(versionBits) || !r.U32(sceneCount)) {
        return Fail(ContentPackageError::Corrupt, "header cut short");
    }
    package.contentVersion_ = std::bit_cast<float>(versionBits);
    // Each scene needs at least its 4-byte length: a count beyond that is a lie.
    if (sceneCount > r.remaining() / 4) {
        return Fail(ContentPackageError::Corrupt, "scene count exceeds the file");
    }
    for (std::uint32_t i = 0; i < sceneCount; ++i) {
        std::string name;
        if (!r.Text(name)) {
            return Fail(ContentPackageError::Corrupt, "scene list cut short");
        }
        package.sceneNames_.push_back(std::move(name));
    }
    std::uint32_t entryCount = 0;
    // An entry takes at least eight bytes, four for the name length and four for the data size.
    // With 20 bytes left after the count, 20 / 8 = 2 entries are possible and a count of 3 is
    // refused before the loop.
    if (!r.U32(entryCount) || entryCount > r.remaining() / 8) {
        return Fail(ContentPackageError::Corrupt, "entry count exceeds the file");
    }
    for (std::uint32_t i = 0; i < entryCount; ++i) {
        Entry e;
        std::uint32_t size = 0;
        std::span<const std::uint8_t> data;
        if (!r.Text(e.name) || !r.U32(size) || !r.Bytes(size, data)) {
            return Fail(ContentPackageError::Corrupt, "entry list cut short");
        }
        // Copies the data out of the view, because the caller's buffer may be gone while the
        // package is still in use.
        e.data.assign(data.begin(), data.end());
        package.entries_.push_back(std::move(e));
    }
    // The fields must account for the whole body, so leftover bytes are refused even though the
    // digest matched.
    if (!r.AtEnd()) {
        return Fail(ContentPackageError::Corrupt, "unexpected bytes after the entries");
    }
    OpenResult ok;
    ok.package = std::move(package);
    return ok;
}

ContentPackage::OpenResult ContentPackage::Open(const std::string& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // Tested before ec, because the status call may also set ec for a missing file, which would
    // then be reported as Unopenable. An empty path counts as missing.
    if (path.empty() || status.type() == fs::file_type::not_found) {
        return Fail(ContentPackageError::Missing, "content package " + path + " does not exist");
    }
    // The status call follows symbolic links, so a link to a regular file passes, while a
    // directory or device does not.
    if (ec || status.type() != fs::file_type::regular) {
        return Fail(ContentPackageError::Unopenable, "content package " + path + " is not a readable file");
    }
    const auto size = fs::file_size(path, ec);
    if (ec) {
        return Fail(ContentPackageError::Unopenable, "content package " + path + ": " + ec.message());
    }
    if (size > kMaxFileSize) {
        return Fail(ContentPackageError::Corrupt, "content package " + path + " is implausibly large");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail(ContentPackageError::Unopenable,
                    "content package " + path + " cannot be opened: " + std::strerror(errno));
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and is refused by Parse as too short. If the file has shrunk
    // since its size was taken, the read falls short and fails here.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return Fail(ContentPackageError::Unopenable, "content package " + path + " could not be read");
    }
    OpenResult result = Parse(bytes);
    if (!result) {
        result.message = "content package " + path + ": " + result.message;
        return result;
    }
    // Parse knows only the bytes, so the path is filled in here.
    result.package->path_ = path;
    return result;
}

bool ContentPackage::Write(const std::string& path, std::string* error) const {
    const auto bytes = Serialize();
    // The temporary file sits beside the target, so the rename normally stays within one file
    // system, and the process id keeps two processes from sharing a name.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out ||
            !out.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size())) ||
            !out.flush()) {
            // The message is built before the cleanup, since removing the file could change errno.
            if (error) {
                *error = "cannot write " + temp + ": " + std::strerror(errno);
            }
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    // Done after the inner block has closed the stream. The rename replaces an existing package in
    // one step, so a failure up to here leaves the old one in place.
    fs::rename(temp, path, ec);
    if (ec) {
        if (error) {
            *error = "cannot move " + temp + " to " + path + ": " + ec.message();
        }
        // Reuses ec, so this must come after the message that reports the rename error.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace Korvell::Engine
