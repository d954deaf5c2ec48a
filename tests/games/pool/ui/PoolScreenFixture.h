/*
 * Drives the table screen directly, with no server, and reads back what it shows and plays. SetUp
 * puts the process-wide audio backend, table configuration and log level in place, and TearDown
 * takes them away again. Open then creates the manager and the screen, and Turn passes turn
 * changes to both through the shared table member. A derived test that builds its own scene skips
 * Open and must set manager and ui itself before it calls Info or Bubble.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/config/GameConfig.h"
#include "common/debugger/Debug.h"
#include "common/launch/BaseTable.h"
#include "common/sound/RecordingAudioBackend.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Image.h"
#include "games/pool/game/GameManager.h"
#include "games/pool/session/Table.h"
#include "games/pool/ui/screen/GamePlayUIManager.h"
#include "games/pool/ui/screen/GameplayUserDetails.h"
#include "games/pool/ui/screen/IconMessageBubble.h"
#include "games/pool/ui/screen/PoolScreenSceneBuilder.h"

namespace Korvell::Games::Pool::Testing {

// The table screen as the Pool scene builds it, on a 1920 × 1080 screen, with a game
// manager holding the table (not connected) and the audio backend recording what plays.
class PoolScreenFixture : public Engine::Testing::EngineFixture {
  protected:
    static constexpr const char* kLocal = "asha";
    // The same name that the development server's bot shows in a full match.
    static constexpr const char* kOpponent = "bot1";

    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Platform::screen().SetSize(1920, 1080);
        audio = std::make_shared<Common::Sound::Testing::RecordingAudioBackend>();
        Engine::AudioBackend::SetCurrent(audio);
        Common::BaseTable::config = std::make_shared<Common::Configuration::GameConfig>("pool");
        Common::Debugger::Debug::SetLogLevel(Common::Debugger::LogLevel::All);
    }
    // These settings are static and would outlive the test, so they are cleared here, before the
    // engine's own tear-down.
    void TearDown() override {
        Common::Debugger::Debug::SetLogLevel(Common::Debugger::LogLevel::None);
        Common::BaseTable::config.reset();
        Engine::AudioBackend::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    // The screen for a match of `gameType`, set up as the game manager's Initialize does.
    void Open(const std::string& gameType = "classic_regular", bool real = true) {
        table.isRealTable = real;
        table.gameDefinition.gameType = gameType;
        table.gameDefinition.gameId = "P-7";
        table.gameDefinition.winAmount = 100;
        table.gamePlayer.playerName = kLocal;
        table.seats = {{kLocal, ""}, {kOpponent, ""}};
        // The manager comes first, with its table set, because the screen is built around it.
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->InitializePracticeTable(table);
        ui = PoolScreenSceneBuilder::Build(manager);
        Tick();
        ui->SetGameInfo(table.gameDefinition);
        Tick();
        // Drops the sounds of the opening, so a test sees only those it causes itself.
        audio->played.clear();
    }
    // A turn of `active` with `turnId`, as the game manager passes it.
    void Turn(const std::string& active, int turnId, int lowest = 1) {
        table.activePlayer = active;
        table.turnId = turnId;
        // The manager gets the changed table before the screen hears of the turn, so both agree on
        // the active player. No frame runs here; a test that needs one ticks afterwards.
        manager->InitializePracticeTable(table);
        TurnChangeBroadcastData turn;
        turn.turnId = turnId;
        turn.activePlayer = active;
        turn.lowestNumberedBall = lowest;
        ui->ChangeTurn(table, turn);
    }
    std::string Info() const { return ui->ShownInfoText(); }
    std::string Bubble() const { return ui->iconMessageBubble->ShownText(); }
    // The sprites of a row's visible pictures, in order.
    static std::vector<std::string> Shown(const std::vector<Engine::Image*>& row) {
        std::vector<std::string> out;
        for (const Engine::Image* picture : row) {
            // Looks at the whole hierarchy, so a picture that is active under a hidden parent does
            // not count.
            if (picture->gameObject().activeInHierarchy()) {
                out.push_back(picture->sprite);
            }
        }
        return out;
    }
    // Names in the form Shown returns them: {1, 9} gives "PoolBall1" and "PoolBall9".
    static std::vector<std::string> Balls(std::initializer_list<int> numbers) {
        std::vector<std::string> out;
        for (int n : numbers) {
            out.push_back("PoolBall" + std::to_string(n));
        }
        return out;
    }
    static Ball Pocketed(int id) {
        Ball ball;
        ball.id = id;
        ball.isPocketed = true;
        // For example, 3 is a solid, 8 is the "8ball" and 12 is a stripe.
        ball.type = id == 8 ? "8ball" : id < 8 ? "solid" : "stripe";
        return ball;
    }
    Score ScoreOf(const std::string& player) const {
        Score score;
        score.playerName = player;
        // No skips used yet; the other fields keep their defaults.
        score.remainingSkips = 3;
        return score;
    }
    // Seconds of frame time in frames of 0.1 s.
    void Wait(float seconds) {
        // Repeated adding of 0.1f can end a hair below the target, and the margin stops that from
        // costing an extra frame. Wait(1.0f) runs ten frames, while Wait(0.25f) runs three, since
        // a begun step is run in full.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
            Tick(0.1f);
        }
    }

    // Also held by the engine as its current backend; kept here so that tests can read what was
    // played.
    std::shared_ptr<Common::Sound::Testing::RecordingAudioBackend> audio;
    Table table;
    GameManager* manager = nullptr;
    GamePlayUIManager* ui = nullptr;
};

}  // namespace Korvell::Games::Pool::Testing
