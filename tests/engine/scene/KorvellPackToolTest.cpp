/*
 * Runs the packing tool as a separate process and judges it by its exit status and by the file it
 * leaves. A package written from the command line must open through ContentPackage with the same
 * scenes, version and entry. The tests pin the exit codes: 0 for success, 2 for arguments it
 * cannot use and 1 for files it cannot read.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/ContentPackage.h"

namespace Korvell::Engine {
namespace {

namespace fs = std::filesystem;

int RunTool(const std::string& args) {
    const std::string command = std::string(KORVELL_PACK_PATH) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A run that did not exit normally
    // becomes -1, which matches no expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class KorvellPackTool : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("korvell-pack-tool-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// The inner braces close theme.json, so its text is on disk before the tool reads it.
TEST_F(KorvellPackTool, WritesAPackageTheEngineOpens) {
    { std::ofstream(dir / "theme.json") << R"({"board":"dark"})"; }
    const auto out = (dir / "ludo.kvpk").string();
    ASSERT_EQ(
        RunTool("--out " + out + " --version 1.25 --scene LudoGame --scene LudoPractice --entry theme=" +
                (dir / "theme.json").string()),
        0);
    const auto opened = ContentPackage::Open(out);
    ASSERT_TRUE(opened) << opened.message;
    EXPECT_EQ(opened.package->sceneNames(), (std::vector<std::string>{"LudoGame", "LudoPractice"}));
    EXPECT_FLOAT_EQ(opened.package->contentVersion(), 1.25f);
    ASSERT_NE(opened.package->FindEntry("theme"), nullptr);
    // The 16 bytes are the quoted key (7), the quoted value (6), the colon and two braces.
    EXPECT_EQ(opened.package->FindEntry("theme")->data.size(), 16u);
    EXPECT_EQ(RunTool("--show " + out), 0);
}

TEST_F(KorvellPackTool, RefusesBadArgumentsAndReportsUnreadablePackages) {
    const auto out = (dir / "x.kvpk").string();
    EXPECT_EQ(RunTool("--out " + out + " --scene LudoGame"), 2);                // no version
    EXPECT_EQ(RunTool("--out " + out + " --version abc --scene LudoGame"), 2);  // not a number
    EXPECT_EQ(RunTool("--out " + out + " --version 1"), 2);                     // no scene
    EXPECT_EQ(RunTool("--out " + out + " --version 1 --scene A --entry nameonly"), 2);
    EXPECT_EQ(RunTool("--out " + out + " --version 1 --scene A --entry a=" + (dir / "absent").string()), 1);
    // Holds for the last run too, whose arguments were well formed but whose entry file was
    // absent.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(RunTool("--show " + (dir / "absent.kvpk").string()), 1);
}

}  // namespace
}  // namespace Korvell::Engine
