#pragma once

// A Ludo table scene as a practice launch builds it (the launcher, the table scene with
// its board, screen, game manager and practice manager, the overlay), with every record
// for the host collected, and helpers that act as the player does: the tutorial's
// buttons, the roll button, taps on board cells and the pawn-choice popup.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/config/EnvironmentConfig.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/launch/Launcher.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/board/Pawn.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/game/LudoTableScene.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/LudoLauncher.h"
#include "games/ludo/practice/LudoPracticeGameManager.h"
#include "games/ludo/ui/screen/ScorePopUpManager.h"

namespace Korvell::Games::Ludo::Testing {

class PracticeTableFixture : public Engine::Testing::EngineFixture {
  protected:
    // A practice launch record as the development host writes it.
    static std::string PracticeRecord(const std::string& name = "Asha") {
        return R"({"user_id":"u-9","player_name":")" + name +
               R"(","game_id":"R1","game_type":"speed","game_variant":"regular","game_name":"Ludo",)"
               R"("is_real":false,"appID":"1001","poolID":"p1","channel_name":"play","parentapp_environment":"dev",)"
               R"("isPracticeGame":true,"asset_bundle_version":1.0,"player_count":"2","profilePic":"http://p/a.png",)"
               R"("isLogsEnabled":"true"})";
    }

    void SetUp() override {
        EngineFixture::SetUp();
        Common::Configuration::EnvironmentConfig::ActiveConfig =
            Common::Configuration::BuildConfig{Common::Configuration::BuildEnv::dev};
        Common::NativePlatformCommunicator::SetRecordObserver(
            [this](const std::string& json, bool) { host.push_back(json); });
        overlay = Common::OverlayMessage::CreateInScene();
        Engine::GameObject* root = Engine::GameObject::Create("LudoLauncher");
        env = root->AddComponent<LudoEnvConfig>();
        env->assetBundleVersion = 1.0f;
        env->configs = {{Common::Configuration::BuildEnv::dev, "http://d/", "ws://d/", "ck", "http://d/r/"}};
        launcher = root->AddComponent<LudoLauncher>();
        launcher->environmentConfig = env;
    }

    void TearDown() override {
        Common::NativePlatformCommunicator::Reset();
        Common::Configuration::EnvironmentConfig::ResetActive();
        LudoEnvConfig::ResetActive();
        Common::Launcher::DATA.clear();
        EngineFixture::TearDown();
    }

    // Builds the table scene (optionally with the bots) and finds its parts.
    void BuildTable(bool bot = false) {
        LudoTableScene::Options options;
        options.bot = bot;
        options.botDelaySeconds = 0.1f;
        LudoTableScene::Build(*launcher, options);
        practice = LudoPracticeGameManager::Instance();
        ASSERT_NE(practice, nullptr);
        board = practice->boardManager;
        ui = practice->gamePlayUIManager;
        manager = practice->ludoGameManager;
        ASSERT_NE(board, nullptr);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(manager, nullptr);
        // The pawn-choice popup as the table screen provides it.
        if (UI::ScorePopUpManager::Instance() == nullptr) {
            Engine::GameObject::Create("ScorePopUpManager")->AddComponent<UI::ScorePopUpManager>();
        }
        if (!board->host.showScorePopUp) {
            board->host.showScorePopUp = [](Engine::Vector3 at, const std::vector<int>& scores, int count,
                                            PawnType colour, std::function<void(int)> chosen) {
                UI::ScorePopUpManager::Instance()->ShowScorePopUp(scores, count, at, colour,
                                                                  std::move(chosen));
            };
        }
        Tick();
    }

    // The practice launch through the launcher, as the host hands it over.
    void Launch(const std::string& record = PracticeRecord()) {
        BuildTable();
        launcher->PrepareDataAndStart(record);
    }

    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) {
            Tick(0.02f);
        }
    }
    // Runs frames until `done` holds; false when 20 s of frame time pass first.
    bool RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 1000; ++frame) {
            if (done()) {
                return true;
            }
            Tick(0.02f);
        }
        return done();
    }

    std::vector<int> Overlays() const { return Shown(practice->FTUEs); }
    std::vector<int> Hints() const { return Shown(practice->FTUEUIs); }
    static std::vector<int> Shown(const std::vector<Engine::GameObject*>& objects) {
        std::vector<int> out;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i] != nullptr && objects[i]->activeSelf()) {
                out.push_back(static_cast<int>(i));
            }
        }
        return out;
    }

    bool Press(Engine::Button* button) { return button != nullptr && button->Click(); }
    bool Roll() { return ui->rollButton() != nullptr && ui->rollButton()->Click(); }
    // A moment's pause (a few frames, as a person takes), the roll, then frames until
    // the board offers the roll's pawns.
    bool RollAndWait() {
        Tick(0.02f, 3);
        const auto before = board->MovablePawns();
        return Roll() && RunUntil([&] { return board->MovablePawns() != before; });
    }
    Pawn* PawnOf(PawnType colour, int id) const { return board->FindPawn(colour, id); }
    int Cell(PawnType colour, int id) const { return PawnOf(colour, id)->GetPawnInfo().currentIndex; }
    UI::ScorePopUpManager* Popup() const { return UI::ScorePopUpManager::Instance(); }

    // Plays the tutorial from the start button to the capture's end (step 3 reached).
    void PlayToTheEnd() {
        ASSERT_TRUE(Press(practice->startButton));
        ASSERT_TRUE(RollAndWait());
        board->SelectPawnAtIndex(1);
        ASSERT_TRUE(RunUntil([&] { return practice->turnId() == 2; }));
        ASSERT_TRUE(RollAndWait());
        board->SelectPawnAtIndex(7);
        if (Popup()->IsOpen()) {
            ASSERT_TRUE(Popup()->ClickButton(0));
        }
        ASSERT_TRUE(RunUntil([&] { return practice->turnId() == 3; }));
    }

    std::vector<std::string> host;
    Common::OverlayMessage* overlay = nullptr;
    LudoEnvConfig* env = nullptr;
    LudoLauncher* launcher = nullptr;
    LudoPracticeGameManager* practice = nullptr;
    BoardManager* board = nullptr;
    GamePlayUIManager* ui = nullptr;
    LudoGameManager* manager = nullptr;
};

}  // namespace Korvell::Games::Ludo::Testing
