/*
 * Writes real settings files and reads them back through new store instances, so that the file is
 * tested and not a store's memory. The tests cover the kinds of values, saving on close, damaged
 * files that are set aside, and the choice of data directory. Each test works in a temporary
 * directory named after the process and the test, cleared before use and removed afterwards.
 * Platform and DataDirectory hold shared state, which TearDown resets.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Logger.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileSettingsStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

namespace Korvell::Engine {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    // Binary mode keeps the bytes as they are, which the comparison of damaged files needs.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("korvell-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The name of a parameterised test contains a slash, so dir can be more than one level
        // deep and the levels between must be created too.
        fs::create_directories(dir);
        file = (dir / "settings.json").string();
    }
    void TearDown() override {
        // A file store writes unsaved values when it closes, so the doubles are put back before
        // the directory is deleted.
        Platform::UseTestDoubles();
        DataDirectory::Set("");
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string file;
};

TEST_F(SettingsTest, ValuesPersistAcrossInstancesWithTheirKinds) {
    {
        FileSettingsStore store(file);
        EXPECT_EQ(store.loadStatus(), FileSettingsStore::LoadStatus::NoFile);
        store.SetInt("Ludo_sound", 0);
        store.SetFloat("volume", 0.75f);
        // The quotes and the line break need escaping in the JSON file, so this value checks both
        // writing and reading.
        store.SetString("EDITOR_NAME", "Asha \"the\" player\n");
        store.SetInt("gone", 5);
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save());
    }
    // The first store went out of scope above, so everything read here comes from the file.
    FileSettingsStore again(file);
    EXPECT_EQ(again.loadStatus(), FileSettingsStore::LoadStatus::Loaded);
    EXPECT_EQ(again.GetInt("Ludo_sound", 1), 0);
    EXPECT_FLOAT_EQ(again.GetFloat("volume", 0), 0.75f);
    EXPECT_EQ(again.GetString("EDITOR_NAME", ""), "Asha \"the\" player\n");
    EXPECT_FALSE(again.HasKey("gone"));
    // A key read as another kind gives the default.
    EXPECT_EQ(again.GetInt("volume", 7), 7);
    EXPECT_EQ(again.GetString("Ludo_sound", "x"), "x");
    EXPECT_FLOAT_EQ(again.GetFloat("Ludo_sound", 2.5f), 2.5f);
    // Whole-number floats stay floats.
    again.SetFloat("round", 2.0f);
    ASSERT_TRUE(again.Save());
    // Were 2.0 stored as a plain 2, it would come back as an integer and GetFloat would return the
    // default 0.
    EXPECT_FLOAT_EQ(FileSettingsStore(file).GetFloat("round", 0), 2.0f);
}

TEST_F(SettingsTest, UnsavedValuesAreWrittenWhenTheStoreCloses) {
    { FileSettingsStore(file).SetInt("k", 3); }
    // Nobody called Save; the temporary store above wrote the value when it was destroyed.
    EXPECT_EQ(FileSettingsStore(file).GetInt("k", 0), 3);
}

TEST_F(SettingsTest, SavingLeavesNoTemporaryFiles) {
    FileSettingsStore store(file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

struct CorruptCase {
    const char* name;
    // A C string ends at its first zero byte, so a case cannot contain one.
    const char* contents;
};
// Names the case in test listings.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

class CorruptSettings : public SettingsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSettings, AreKeptAsideReadAsEmptyAndReplacedOnSave) {
    { std::ofstream(file, std::ios::binary) << GetParam().contents; }
    std::vector<std::string> logged;
    // Loading happens in the constructor, so the sink has to be in place before the store is
    // created.
    Logger::SetSink([&](LogType type, std::string_view text) {
        if (type == LogType::Error) {
            logged.emplace_back(text);
        }
    });
    FileSettingsStore store(file);
    // The sink refers to a local vector, and a failing ASSERT below would leave the test early, so
    // it is taken out first.
    Logger::SetSink(nullptr);
    EXPECT_EQ(store.loadStatus(), FileSettingsStore::LoadStatus::Corrupt);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("corrupt"), std::string::npos);
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_EQ(store.backupPath(), file + ".corrupt");
    EXPECT_EQ(ReadAll(store.backupPath()), GetParam().contents);
    // The damaged file was moved, not copied, so the path is free for the next save.
    EXPECT_FALSE(fs::exists(file));

    store.SetInt("a", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FileSettingsStore(file).GetInt("a", 0), 2);
    EXPECT_EQ(ReadAll(file + ".corrupt"), GetParam().contents);  // the backup is not overwritten
}

// The cases are cut-off JSON, valid JSON that is not an object, a value of an unsupported kind,
// bytes that are not text, and a file with nothing in it. The last is treated as corrupt, unlike a
// file that does not exist. The names become part of the test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Settings, CorruptSettings,
                         ::testing::Values(CorruptCase{"Truncated", "{\"a\": 1, \"b\""},
                                           CorruptCase{"NotAnObject", "[1, 2, 3]"},
                                           CorruptCase{"NestedValue", "{\"a\": {\"b\": 1}}"},
                                           CorruptCase{"Binary", "\x01\x02\xff\xfe"},
                                           CorruptCase{"Empty", ""}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsTest, ASecondCorruptFileDoesNotOverwriteTheFirstBackup) {
    { std::ofstream(file) << "first"; }
    { FileSettingsStore first(file); }
    { std::ofstream(file) << "second"; }
    FileSettingsStore second(file);
    // The plain .corrupt name is taken by the first backup, so a number is added.
    EXPECT_EQ(second.backupPath(), file + ".corrupt.1");
    EXPECT_EQ(ReadAll(file + ".corrupt"), "first");
    EXPECT_EQ(ReadAll(file + ".corrupt.1"), "second");
}

TEST_F(SettingsTest, DataDirectoryComesFromTheCallThenTheEnvironment) {
    ::setenv("KORVELL_DATA_DIR", (dir / "from-env").c_str(), 1);
    DataDirectory::Set("");
    EXPECT_EQ(DataDirectory::Get(), (dir / "from-env").string());
    // The environment variable is still set here, so this shows that the explicit call outranks
    // it.
    DataDirectory::Set((dir / "from-call").string());
    EXPECT_EQ(DataDirectory::Get(), (dir / "from-call").string());
    ::unsetenv("KORVELL_DATA_DIR");
}

TEST_F(SettingsTest, TheSettingsFacadePersistsInTheChosenDataDirectory) {
    // The data directory does not exist yet, so saving has to create it.
    Platform::SetDataDirectory((dir / "data").string());
    Settings::SetString("ThemeIdentifier", "dark");
    ASSERT_TRUE(Settings::Save());
    // A separate store reads the file directly, which proves both its location and its contents.
    EXPECT_EQ(FileSettingsStore((dir / "data" / "settings.json").string()).GetString("ThemeIdentifier", ""),
              "dark");
}

}  // namespace
}  // namespace Korvell::Engine
