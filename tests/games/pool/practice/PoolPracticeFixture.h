#pragma once

// The Pool scene as a practice launch builds it, through the scene and the launcher: the
// launcher with the scene content's configuration, the match's table and cue, the
// practice manager (and, when asked, its bot), the overlay; the host's records are
// collected. Helpers act as the player does: the tutorial's Skip, the popups' buttons,
// taps on the table and the power meter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/config/EnvironmentConfig.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/launch/Launcher.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PopupBox.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/pool/cue/CueController.h"
#include "games/pool/cue/CuePowerMeter.h"
#include "games/pool/game/PoolBot.h"
#include "games/pool/game/PoolTableInstaller.h"
#include "games/pool/launcher/PoolEnvConfig.h"
#include "games/pool/launcher/PoolLauncher.h"
#include "games/pool/launcher/PoolScene.h"
#include "games/pool/physics/CueBall.h"
#include "games/pool/physics/CustomPhysicsSimulator.h"
#include "games/pool/practice/PracticeGameManager.h"
#include "games/pool/practice/PracticeInstaller.h"

namespace Korvell::Games::Pool::Testing {

class PoolPracticeFixture : public Engine::Testing::EngineFixture {
  protected:
    // A practice launch record as the development host writes it (`version` is the
    // content version the build expects).
    static std::string PracticeRecord(const std::string& gameType, float version, const std::string& pool = "p1") {
        return R"({"user_id":"u-9","player_name":"Asha","game_id":"R1","game_type":")" + gameType +
               R"(","game_variant":"","game_name":"pool","is_real":false,"appID":"1001","poolID":")" + pool +
               R"(","channel_name":"play","parentapp_environment":"dev","isPracticeGame":true,)"
               R"("asset_bundle_version":)" +
               std::to_string(version) + R"(,"player_count":"2","isLogsEnabled":"true"})";
    }

    void SetUp() override {
        EngineFixture::SetUp();
        Common::Configuration::EnvironmentConfig::ActiveConfig =
            Common::Configuration::BuildConfig{Common::Configuration::BuildEnv::dev};
        Common::NativePlatformCommunicator::SetRecordObserver(
            [this](const std::string& json, bool) { host.push_back(json); });
    }

    void TearDown() override {
        PoolScene::SetManagerInstaller(nullptr);
        PoolScene::SetPracticeInstaller(nullptr);
        Common::NativePlatformCommunicator::Reset();
        Common::Configuration::EnvironmentConfig::ResetActive();
        PoolEnvConfig::ResetActive();
        Common::Launcher::DATA.clear();
        EngineFixture::TearDown();
    }

    // Builds the scene as the catalogue registers it and hands the launcher `gameType`'s
    // practice record, as the host does; runs until the practice has the table.
    void Launch(const std::string& gameType = "classic", bool bot = false, const std::string& pool = "p1") {
        PoolTableInstaller::Register();
        PracticeInstaller::Options options;
        options.bot = bot;
        options.botDelaySeconds = 0.1f;
        PracticeInstaller::Register(options);
        PoolScene::Build(Engine::SceneManager::GetActiveScene());
        launcher = Engine::GameObject::Find("PoolLauncher")->GetComponent<PoolLauncher>();
        ASSERT_NE(launcher, nullptr);
        // The content version is the scene content's own; the launcher reads the record at
        // its scene start, as the host's.
        Common::Launcher::DATA = PracticeRecord(gameType, launcher->environmentConfig->assetBundleVersion, pool);
        practice = PracticeGameManager::Instance();
        ASSERT_NE(practice, nullptr);
        ASSERT_TRUE(RunUntil([&] { return practice->ftueUI() != nullptr; }, 5.0f));
        cue = practice->cueController;
        ASSERT_NE(cue, nullptr);
        ASSERT_NE(practice->targetBall, nullptr);
        ASSERT_NE(practice->cueBall, nullptr);
    }

    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            Tick(kFrame);
        }
    }
    // Frames until `done` holds; false when `seconds` of frame time pass first.
    bool RunUntil(const std::function<bool()>& done, float seconds = 20.0f) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) {
                return true;
            }
            Tick(kFrame);
        }
        return done();
    }

    // The player leaves the tutorial screen and presses the popup's Start.
    void StartPractice() {
        ASSERT_TRUE(Button(practice->ftueUI())->Click());
        ASSERT_NE(practice->OpenPopup(), nullptr);
        ASSERT_EQ(practice->OpenPopup()->yesButtonTitle->text, "Start");
        ASSERT_TRUE(practice->OpenPopup()->yesButton->Click());
        Tick(kFrame);
    }
    static Engine::Button* Button(Engine::GameObject* under) {
        return under != nullptr ? under->GetComponentInChildren<Engine::Button>() : nullptr;
    }

    // A tap on the table at `at` (the cue turns towards it).
    void TapAt(Engine::Vector3 at) {
        PoolBot::TapToAim(*cue, at);
        Tick(kFrame);
    }
    // A pull of the meter to `power` and the release one frame later.
    bool Shoot(float power) {
        Engine::Vector3 pressed;
        if (!PoolBot::PullMeter(*cue, power, &pressed)) {
            return false;
        }
        Tick(kFrame);
        PoolBot::ReleaseMeter(*cue, pressed);
        Tick(kFrame);
        return true;
    }

    std::vector<std::string> Completions() const {
        std::vector<std::string> out;
        std::copy_if(host.begin(), host.end(), std::back_inserter(out),
                     [](const std::string& r) { return r.find("\"practiceCompleted\"") != std::string::npos; });
        return out;
    }
    std::string InfoText() const { return practice->GameInfoText != nullptr ? practice->GameInfoText->text : ""; }
    bool MeterShown() const { return cue->powerMeter != nullptr && cue->powerMeter->IsInputActive; }

    static constexpr float kFrame = 0.02f;
    std::vector<std::string> host;
    PoolLauncher* launcher = nullptr;
    PracticeGameManager* practice = nullptr;
    Gameplay::CueController* cue = nullptr;
};

}  // namespace Korvell::Games::Pool::Testing
