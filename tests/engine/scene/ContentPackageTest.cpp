/*
 * Exercises the package format from both sides: a small sample is written or serialized, then read
 * back through Open or Parse, and the error kind, message and contents are compared. The damage
 * tests start from valid bytes. Some leave the checksum stale, so that the change itself has to be
 * caught; others recompute it with Reseal, so that only the structure can give the package away.
 * Tests that need files use a scratch directory of their own, emptied before the test and deleted
 * after it.
 */
#include "engine/scene/ContentPackage.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace Korvell::Engine {
namespace {

namespace fs = std::filesystem;

class ContentPackageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel processes out of each
        // other's files.
        dir = fs::temp_directory_path() / ("korvell-pkg-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The second entry has no data on purpose, so zero-length entries take part in every test
    // built on this sample.
    static ContentPackage Sample() {
        return ContentPackage(1.5f, {"LudoGame", "LudoPractice"}, {{"theme", {1, 2, 3, 4}}, {"empty", {}}});
    }
    std::string WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = (dir / name).string();
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // a caller opens the path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Replaces the trailing checksum so that only the structure is wrong.
    static void Reseal(std::vector<std::uint8_t>& bytes) {
        // The old digest must go before hashing, or the new one would cover it too. Needs at least
        // 32 bytes, since the unsigned subtraction would wrap.
        bytes.resize(bytes.size() - 32);
        std::uint8_t digest[32];
        unsigned int n = 0;
        EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_sha256(), nullptr);
        bytes.insert(bytes.end(), digest, digest + 32);
    }

    fs::path dir;
};

TEST_F(ContentPackageTest, WrittenPackageOpensWithItsScenesVersionAndEntries) {
    const auto path = (dir / "ludo.kvpk").string();
    std::string error;
    ASSERT_TRUE(Sample().Write(path, &error)) << error;
    const auto result = ContentPackage::Open(path);
    // Fatal on failure, because the lines below dereference result.package.
    ASSERT_TRUE(result) << result.message;
    EXPECT_EQ(result.package->sceneNames(), (std::vector<std::string>{"LudoGame", "LudoPractice"}));
    EXPECT_FLOAT_EQ(result.package->contentVersion(), 1.5f);
    ASSERT_NE(result.package->FindEntry("theme"), nullptr);
    EXPECT_EQ(result.package->FindEntry("theme")->data, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    // An entry without data is still found; null is kept for names that are not in the package.
    EXPECT_NE(result.package->FindEntry("empty"), nullptr);
    EXPECT_EQ(result.package->FindEntry("nothing"), nullptr);
    EXPECT_EQ(result.package->path(), path);
    for (const auto& e : fs::directory_iterator(dir)) {
        EXPECT_EQ(e.path().filename(), "ludo.kvpk");  // no temporary file left behind
    }
}

TEST_F(ContentPackageTest, MissingAndUnopenableFilesAreTellApart) {
    EXPECT_EQ(ContentPackage::Open((dir / "absent.kvpk").string()).error, ContentPackageError::Missing);
    EXPECT_EQ(ContentPackage::Open("").error, ContentPackageError::Missing);
    // A directory exists at the path but cannot be read as a package, which separates Unopenable
    // from Missing.
    fs::create_directories(dir / "a-folder.kvpk");
    const auto folder = ContentPackage::Open((dir / "a-folder.kvpk").string());
    EXPECT_EQ(folder.error, ContentPackageError::Unopenable);
    EXPECT_NE(folder.message.find("a-folder.kvpk"), std::string::npos);
}

TEST_F(ContentPackageTest, EveryTruncationIsCorrupt) {
    const auto bytes = Sample().Serialize();
    // Runs from the empty input to one byte short of the full package, so the intact bytes are
    // never tried.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<std::uint8_t> cut(bytes.begin(),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(length));
        const auto r = ContentPackage::Parse(cut);
        EXPECT_EQ(r.error, ContentPackageError::Corrupt) << "length " << length;
        EXPECT_FALSE(r.package.has_value());
    }
    // The same damage through a file shows that Open reports it as Parse does.
    EXPECT_EQ(ContentPackage::Open(WriteBytes("cut.kvpk", {bytes.begin(), bytes.end() - 1})).error,
              ContentPackageError::Corrupt);
}

TEST_F(ContentPackageTest, EveryAlteredByteIsCorrupt) {
    const auto bytes = Sample().Serialize();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto altered = bytes;
        // Flipping one bit always changes the byte. At i = 4 this alters the format version, and
        // Corrupt is still expected, so damage has to be reported ahead of an unsupported version.
        altered[i] ^= 0x01;
        EXPECT_EQ(ContentPackage::Parse(altered).error, ContentPackageError::Corrupt) << "byte " << i;
    }
}

TEST_F(ContentPackageTest, AWellFormedPackageOfAnotherFormatVersionIsUnsupported) {
    auto bytes = Sample().Serialize();
    bytes[4] = 2;  // format version 2
    // With the old checksum this would count as Corrupt, not as another version.
    Reseal(bytes);
    const auto r = ContentPackage::Open(WriteBytes("v2.kvpk", bytes));
    EXPECT_EQ(r.error, ContentPackageError::UnsupportedVersion);
    EXPECT_NE(r.message.find("version 2"), std::string::npos);
}

TEST_F(ContentPackageTest, SealedButInconsistentStructureIsCorrupt) {
    // Scene count far beyond the file, with a valid checksum.
    auto bytes = Sample().Serialize();
    // Read as little-endian, the four bytes become 0x7FFFFFFF, or 2147483647 scenes.
    bytes[12] = 0xFF;
    bytes[13] = 0xFF;
    bytes[14] = 0xFF;
    bytes[15] = 0x7F;
    Reseal(bytes);
    EXPECT_EQ(ContentPackage::Parse(bytes).error, ContentPackageError::Corrupt);

    // Trailing bytes after the entries.
    auto longer = Sample().Serialize();
    // Goes in just before the digest, so Reseal strips the old digest whole and hashes the extra
    // byte with the rest.
    longer.insert(longer.end() - 32, 0xAB);
    Reseal(longer);
    EXPECT_EQ(ContentPackage::Parse(longer).error, ContentPackageError::Corrupt);
}

TEST_F(ContentPackageTest, AFileThatIsNotAPackageIsCorrupt) {
    const std::string text = "PK\x03\x04 this is a zip, not a package, but long enough to have a trailer....";
    EXPECT_EQ(ContentPackage::Open(WriteBytes("other.bin", {text.begin(), text.end()})).error,
              ContentPackageError::Corrupt);
}

}  // namespace
}  // namespace Korvell::Engine
