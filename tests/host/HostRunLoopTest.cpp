// The module's own frame loop on the real clock (one frame a second here): what may end
// its pacing sleep early. Counted in frames; each loop's limit (half a period) lies far
// beyond the few microseconds the frames themselves take.
#include "host/HostModule.h"

#include "engine/scene/SceneManager.h"
#include "networking/threads/MainThreadWake.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace Korvell::Host {
namespace {

namespace fs = std::filesystem;

class HostRunLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("korvell-run-loop-" + std::to_string(::getpid()));
        HostModule::Options options;
        options.dataDir = (dir_ / "data").string();
        std::string error;
        module_ = HostModule::Create(options, &error);
        ASSERT_NE(module_, nullptr) << error;
        Networking::MainThreadWake::WaitUntil(Networking::MainThreadWake::Clock::now());  // no wake left over
    }
    void TearDown() override {
        module_.reset();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::unique_ptr<HostModule> module_;
};

TEST_F(HostRunLoopTest, AWorkersPostEndsTheSleepAndRunsInTheFrameRightAfter) {
    int frames = 0;
    int ranInFrame = 0;
    std::thread poster;
    ASSERT_TRUE(module_->RunLoop(1, 0.5, [&](double) {
        if (++frames == 1) {
            poster = std::thread(
                [&] { Networking::MainThreadWake::Post([&] { ranInFrame = frames + 1; }); });
        }
    }));
    poster.join();
    // Frame 1, the woken frame 2 that runs the event, then frame 3 a period after frame 2,
    // which ends the loop. Without the wake: frame 2 a period later, and the loop's end.
    EXPECT_EQ(ranInFrame, 2);
    EXPECT_EQ(frames, 3);
}

TEST_F(HostRunLoopTest, AFrameThatLoadedASceneIsFollowedByTheNextAtOnce) {
    Engine::SceneManager::RegisterScene("RunLoopTestScene", "Scenes/RunLoopTestScene", [](Engine::Scene&) {});
    int frames = 0;
    ASSERT_TRUE(module_->RunLoop(1, 0.5, [&](double) {
        if (++frames == 1) {
            ASSERT_TRUE(Engine::SceneManager::LoadScene("RunLoopTestScene"));
        }
    }));
    // Frame 1 loads the scene, frame 2 (its Starts) follows at once, frame 3 a period
    // later ends the loop.
    EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace Korvell::Host
