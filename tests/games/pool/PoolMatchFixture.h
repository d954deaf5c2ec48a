/*
 * Runs a real PoolTable on the physical table scene while the cue and the host are replaced by
 * recorders. MakeTable wires them up, fills the game record and initializes the table; after that
 * a test feeds it turns from Turn and strikes from AimedBreak. Calls to the cue land in
 * RecordingCue, and what the table sends to its host lands in the fixture's lists. A relayed
 * strike still moves the cue ball, so shots are played by the physics.
 */
#pragma once

#include <string>
#include <vector>

#include "games/pool/PoolTableFixture.h"
#include "games/pool/physics/PoolPocket.h"
#include "games/pool/protocol/GameTypes.h"
#include "games/pool/table/ICueControls.h"
#include "games/pool/table/PoolTable.h"

namespace Korvell::Games::Pool::Testing {

// The cue as the table sees it: records the calls and, on a relayed strike, strikes the
// cue ball as the cue controller does.
struct RecordingCue : Gameplay::ICueControls {
    // Not owned; it has to be set before a strike arrives, which MakeTable does.
    Gameplay::CueBall* cueBall = nullptr;
    // Holds the calls in order, except strikes, which are counted separately.
    std::vector<std::string> calls;
    int strikes = 0;
    // The text keeps both flags: hand and break give "ActivateInput(hand,break)", neither gives
    // "ActivateInput(-)".
    void ActivateInput(bool inHand, bool breaking) override {
        calls.push_back(std::string("ActivateInput(") + (inHand ? "hand" : "-") + (breaking ? ",break)" : ")"));
    }
    void DeactivateInput() override { calls.push_back("DeactivateInput"); }
    void ShowCueStick() override { calls.push_back("ShowCueStick"); }
    void HideCueStick() override { calls.push_back("HideCueStick"); }
    void SetBallInHand(bool, bool) override { calls.push_back("SetBallInHand"); }
    void Strike(const StrikeEventData& strike) override {
        ++strikes;
        // The offset is left empty, so recorded strikes carry no spin, whatever the event says.
        cueBall->ApplyForce(strike.cueBallPos.ToVector3(), strike.strikeForce.ToVector3(), {});
    }
    void SetAimData(const AimChangeEventData&) override { calls.push_back("SetAimData"); }
};

// A PoolTable on the fixture's table scene with the recording cue; what the table sends
// is recorded as the host receives it.
class PoolMatchFixture : public PoolTableFixture {
  protected:
    // Holds its own copy of the balls, so an entry keeps the state at the time of sending.
    struct SyncSent {
        std::int32_t turnId, step;
        std::vector<Ball> balls;
    };

    // The cue, the callbacks and the record must be ready before Initialize, and the balls are
    // fetched from the table only after it. The closing ticks run before the test gets control.
    void MakeTable(const std::string& gameType, const std::string& local, const std::string& active) {
        table = PoolTableScene::Build();
        poolTable = table.root->AddComponent<Gameplay::PoolTable>();
        poolTable->objects = table;
        cue.cueBall = table.cueBall;
        poolTable->cueController = &cue;
        auto& host = poolTable->host;
        host.sendSync = [this](std::int32_t turnId, std::int32_t step, const std::vector<Ball>& b) {
            syncs.push_back({turnId, step, b});
        };
        host.sendSubmitTurn = [this](std::int32_t turnId, const GameEncoder::ShotReport& report) {
            submits.push_back(turnId);
            // Only the newest report is kept, while submits lists the turn of each one.
            lastReport = report;
        };
        host.sendCallPocket = [this](std::int32_t pocketId) { calledPockets.push_back(pocketId); };
        host.showMessageBubble = [this](const std::string& text) { bubbles.push_back(text); };
        record.gameDefinition.gameType = gameType;
        record.gameDefinition.gameId = "P1";
        record.isRealTable = true;
        record.gamePlayer.playerName = local;
        record.activePlayer = active;
        record.turnId = 1;
        record.seed = 0.5f;
        poolTable->Initialize(record);
        balls = poolTable->Balls;
        Ticks(5);
    }

    // The active player comes from the record, so a test that wants another player's turn changes
    // the record first.
    TurnChangeBroadcastData Turn(std::int32_t turnId, bool breaking) const {
        TurnChangeBroadcastData turn;
        turn.gameId = "P1";
        turn.turnId = turnId;
        turn.activePlayer = record.activePlayer;
        turn.isBreakingTurn = breaking;
        turn.lowestNumberedBall = 1;
        return turn;
    }

    // The break aimed at the apex ball, its contact predicted as the cue stick would.
    StrikeEventData AimedBreak() {
        Gameplay::PoolBall* apex = balls.front();
        const Engine::Vector3 from = table.cueBall->Position();
        Engine::Vector3 dir = apex->Position() - from;
        // The direction is flattened before it is normalized, so the force is level and has the
        // full length of 40.
        dir.y = 0;
        dir = dir.normalized();
        // At contact the cue ball's centre is two radii behind the apex ball's along the shot. The
        // prediction is given here, before the caller plays the strike.
        poolTable->PredictedCollisionUpdated(apex->BallCollider(), apex->Position() - dir * (2 * Gameplay::PoolBall::kRadius));
        StrikeEventData strike;
        strike.cueBallPos = JsonVector3(from);
        strike.strikeForce = JsonVector3(dir * 40.0f);
        return strike;
    }

    RecordingCue cue;
    Gameplay::PoolTable* poolTable = nullptr;
    Table record;
    std::vector<SyncSent> syncs;
    std::vector<std::int32_t> submits;
    GameEncoder::ShotReport lastReport;
    std::vector<std::int32_t> calledPockets;
    std::vector<std::string> bubbles;
};

}  // namespace Korvell::Games::Pool::Testing
