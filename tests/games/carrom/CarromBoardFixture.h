#pragma once

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/PhysicsScene2D.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"
#include "games/carrom/board/BoardManager.h"
#include "games/carrom/board/CarromCoin.h"
#include "games/carrom/scene/CarromBoardSceneBuilder.h"
#include "games/carrom/striker/CarromStriker.h"
#include "games/carrom/striker/StrikerManager.h"

namespace Korvell::Games::Carrom::Testing {

// A built board with a camera, a table of two seated players and recorders on every
// outlet the board and striker have: the "submitTurn" reports, the frames sent, sounds
// and vibrations.
class CarromBoardFixture : public Engine::Testing::EngineFixture {
  public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Platform::screen().SetSize(540, 960);
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Engine::Camera>();
        camera->orthographicSize = 6.4f;
        scene = CarromBoardSceneBuilder::Build();
        table.gameType = "classic_regular";
        table.turnId = 7;
        table.localPlayerName = "Asha";
        table.activePlayer = "Asha";
        table.assignedCoinType = CoinType::White;
        table.seats = {{"Asha", 1}, {"Ravi", 2}};
        scene.board->submitTurn = [this](const SubmitTurnReport& r) { reports.push_back(r); };
        scene.board->effects.playClip = [this](const std::string& clip, float, bool) { clips.push_back(clip); };
        scene.board->effects.vibrate = [this](VibrationStrength s) { vibrations.push_back(s); };
        scene.striker->host.sendMoveStriker = [this](const CoinVector2& p, const CoinVector2& f) {
            sent.push_back({"moveStriker", p, f});
        };
        scene.striker->host.sendStrike = [this](const CoinVector2& p, const CoinVector2& f) {
            sent.push_back({"strike", p, f});
        };
        scene.striker->host.sendClientLog = [this](const std::string& data, const std::string& trigger) {
            logs.push_back(data + "|" + trigger);
        };
        Tick(0.02f);
    }

    using EngineFixture::Tick;

    struct Frame {
        std::string name;
        CoinVector2 position;
        CoinVector2 force;
    };

    CarromCoin* CoinAt(int id) const { return scene.board->coins.at(static_cast<std::size_t>(id)); }
    Engine::Physics2D::PhysicsWorld2D& World() const { return scene.physics->World(); }
    // Ticks until the board reports (or the limit passes); returns the frames ticked.
    int RunUntilReport(int maxFrames = 2000) {
        const std::size_t before = reports.size();
        for (int i = 0; i < maxFrames; ++i) {
            Tick(0.02f);
            if (reports.size() > before) {
                return i + 1;
            }
        }
        return maxFrames;
    }
    // Whether anything solid sits at the coin's place (other than the coin: what a striker
    // or another coin would bump into).
    bool CollidesAt(Engine::Vector2 at, float radius = 0.05f) const {
        return !World().OverlapCircle(at, radius).empty();
    }

    Engine::Camera* camera = nullptr;
    CarromBoardScene scene;
    BoardTable table;
    std::vector<SubmitTurnReport> reports;
    std::vector<std::string> clips;
    std::vector<VibrationStrength> vibrations;
    std::vector<Frame> sent;
    std::vector<std::string> logs;
};

}  // namespace Korvell::Games::Carrom::Testing
