#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "games/pool/physics/ContactGuarantee.h"
#include "games/pool/protocol/CallPocketData.h"
#include "games/pool/protocol/RConAckData.h"
#include "games/pool/protocol/StrikeEventData.h"
#include "games/pool/protocol/SyncEventData.h"
#include "games/pool/protocol/TurnChangeBroadcastData.h"
#include "games/pool/protocol/TurnFinishedBroadcastData.h"
#include "games/pool/scene/PoolTableScene.h"
#include "games/pool/session/Table.h"
#include "games/pool/table/BallSyncManager.h"
#include "games/pool/table/ICueControls.h"
#include "games/pool/table/PoolTableHost.h"

namespace Korvell::Games::Pool::Gameplay {

// The client's table: the balls in play, the pockets and the cue, set up for each turn
// from the server's decisions (break, ball in hand, the called pocket on the eight, the
// nine-ball target), the shot's synchronisation with the other device and its report.
// The rules are the server's; the table only reports what happened.
//
// A relayed strike runs on both devices: the shooter's at once, the watcher's 1 s later.
// Every 50 physics steps a device applies the other's snapshot of that step (if it has
// arrived) and sends its own; a device more than 50 steps behind the newest snapshot
// (further than the watcher's planned lag) jumps to it ("Syncing Error. Updating Game
// Screen"). Once every ball rests each device sends
// "submitTurn"; the server's "turnfinished" then sets the end state, and nothing of the
// shot (a late snapshot, a pending delayed start) is applied over it. Main thread.
class PoolTable : public Engine::Component {
  public:
    static constexpr float kWatcherDelaySeconds = 1.0f;
    static constexpr float kArmDelaySeconds = 0.5f;
    static constexpr const char* kSyncingError = "Syncing Error. Updating Game Screen";

    // Scene parts (set before Initialize).
    PoolTableObjects objects;
    ICueControls* cueController = nullptr;
    PoolTableHost host;

    std::vector<PoolBall*> Balls;  // in play
    std::vector<PoolBall*> pocketedSolids, pocketedStripes, pocketedBalls, pocketedBallsInCurrentTurn;
    PoolBall* ball8 = nullptr;
    PoolBall* ball9 = nullptr;
    PoolBall* firstHitBll = nullptr;
    bool isRailHitFirst = false;
    bool isStriked = false;
    bool ballAssigned = false;
    std::int32_t playingTurnId = 0;
    Table table;
    TurnChangeBroadcastData _turnData;
    ContactGuarantee guarantee;
    BallSyncManager ballSyncManager;

    void Initialize(const Table& table);
    void SetTurn(const Table& table, const TurnChangeBroadcastData& turnData);
    void TurnTimerUpdated(const Table& table, float remainingTime, int32_t totalTurnTime);
    // A tap on a pocket: one "callPocket" while the pockets take input.
    void OnPocketTapped(std::int32_t pocketId);
    void OnPocketCalled(const CallPocketData& pocketData);
    void SubmitTurnData(const std::string& caller);
    void OnTurnFinished(const TurnFinishedBroadcastData& data, bool isRcon);
    void OnGameOver();

    // Shot synchronisation.
    void ExecuteStrike(const StrikeEventData& strikeData);
    void CheckForStriked();
    void SyncBallData(std::int32_t step);
    void ApplySyncData(std::int32_t step, const std::string& caller);
    void OnSynced(const SyncEventData& syncData);
    void OnRConA(const RConAckData& data);
    void setPocketedBallsRCon(const RConAckData& data);

    // The aim's target (the cue stick reports it): balls and rails pass through until
    // the cue ball reaches it.
    void PredictedCollisionUpdated(Engine::Physics3D::Collider* collider, Engine::Vector3 hitCirclePosition);
    bool hasPredictedCollisionOccured() const { return guarantee.hasPredictedCollisionOccured; }

    // Snapshots of the balls in play, then the cue ball.
    std::vector<Ball> Snapshot() const;
    bool PocketsTakeInput() const;
    // The turn whose strike ran, and whether the server's end state for it is applied.
    std::optional<std::int32_t> struckTurn() const { return struckTurn_; }
    bool shotSettledByServer() const { return settled_; }

  protected:
    void OnDestroy() override;

  private:
    void StartShot(const StrikeEventData& strikeData);
    Engine::Routine SyncWithOffset(StrikeEventData strikeData);
    Engine::Routine BufferedCheck();
    void StopShotRoutines();
    void SetPocketsInput(bool active, bool isActivePlayer);
    void ClientLog(const std::string& data, const std::string& trigger) const;
    PoolBall* BallWithId(std::int32_t id) const;
    void RemovePocketedFromPlay();

    std::optional<std::int32_t> struckTurn_;
    bool settled_ = false;
    bool pocketInput_ = false;
    std::uint64_t tickListener_ = 0;
    Engine::RoutineHandle syncWithOffset_;
    Engine::RoutineHandle bufferedCheck_;
};

}  // namespace Korvell::Games::Pool::Gameplay
