/*
 * Drives a pool table through a loop of turn set-up, strike, synchronised shot and settled result.
 * SetTurn prepares balls, pockets and cue; ExecuteStrike opens the shot and starts it at once or
 * after a delay; simulator steps then call SyncBallData, while simulator ticks call
 * CheckForStriked until the balls rest and the report goes out. OnTurnFinished or OnRConA closes
 * the shot with the server's positions. The parts agree on whether a shot is live through
 * playingTurnId, settled_ and isStriked, so a new entry point must keep these three in step.
 */
#include "games/pool/table/PoolTable.h"

#include <algorithm>
#include <exception>

#include "common/debugger/Debug.h"
#include "common/json/JsonRecord.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "games/pool/physics/BallSpawnPosition.h"
#include "games/pool/physics/BallStoppingTrigger.h"
#include "games/pool/physics/BallsAcceleratingTrigger.h"
#include "games/pool/physics/ColliderOwner.h"
#include "games/pool/physics/CueBall.h"
#include "games/pool/physics/CustomPhysicsSimulator.h"
#include "games/pool/physics/PoolPocket.h"
#include "games/pool/physics/PoolPocketTrigger.h"
#include "games/pool/protocol/GameTypes.h"

namespace Korvell::Games::Pool::Gameplay {

using Common::Debugger::Debug;

namespace {

std::string Flag(bool value) {
    return value ? "True" : "False";
}

bool IsNineBall(const Table& table) {
    return table.gameDefinition.gameType == GameTypes::NineBall;
}

bool IsEightBall(const Table& table) {
    return table.gameDefinition.gameType == GameTypes::Classic;
}

void SetMouthTrigger(PoolPocket& pocket, bool enabled) {
    if (pocket.pocketTrigger == nullptr) {
        return;
    }
    if (auto* collider = ColliderOn(pocket.pocketTrigger->gameObject())) {
        collider->SetEnabled(enabled);
    }
}

void Show(Engine::GameObject* object, bool show) {
    if (object != nullptr) {
        object->SetActive(show);
    }
}

}  // namespace

// ------------------------------------------------------------------ set-up

void PoolTable::Initialize(const Table& initial) {
    table = initial;
    Balls = PoolTableScene::StartVariant(objects, table.gameDefinition.gameType);
    // Other game types play without object balls, so ball8 and ball9 below come out null for them.
    if (!IsNineBall(table) && !IsEightBall(table)) {
        Balls.clear();
    }
    // Looked up once, while every ball is still in Balls. The pointers stay usable after
    // RemovePocketedFromPlay takes the ball out of the list, when BallWithId would no longer find
    // it.
    ball8 = BallWithId(8);
    ball9 = BallWithId(9);
    guarantee.Attach(objects.cueBall);
    guarantee.Balls = Balls;
    guarantee.poolRails = objects.poolRails;
    // Zero means no listener is registered. The test keeps a second Initialize from adding another
    // one, which would run CheckForStriked twice per tick; OnDestroy sets the value back to zero.
    if (objects.simulator != nullptr && tickListener_ == 0) {
        tickListener_ = objects.simulator->onTick.AddListener([this] { CheckForStriked(); });
    }
}

void PoolTable::OnDestroy() {
    if (objects.simulator != nullptr && tickListener_ != 0) {
        objects.simulator->onTick.RemoveListener(tickListener_);
    }
    tickListener_ = 0;
}

PoolBall* PoolTable::BallWithId(std::int32_t id) const {
    auto found = std::find_if(Balls.begin(), Balls.end(), [id](PoolBall* ball) { return ball->id == id; });
    return found == Balls.end() ? nullptr : *found;
}

void PoolTable::ClientLog(const std::string& data, const std::string& trigger) const {
    if (host.sendClientLog) {
        host.sendClientLog(data, trigger);
    }
}

std::vector<Ball> PoolTable::Snapshot() const {
    std::vector<Ball> balls;
    balls.reserve(Balls.size() + 1);
    for (const PoolBall* ball : Balls) {
        balls.push_back(ball->GetBallObj());
    }
    if (objects.cueBall != nullptr) {
        balls.push_back(objects.cueBall->GetBallObj());
    }
    return balls;
}

// ------------------------------------------------------------------ turns

void PoolTable::SetTurn(const Table& current, const TurnChangeBroadcastData& turnData) {
    if (objects.simulator != nullptr) {
        // No step callback is given here, unlike in StartShot: sync points belong to a running
        // shot only.
        objects.simulator->StartSimulation(nullptr);
    }
    guarantee.hasPredictedCollisionOccured = false;
    // Must be stored before the questions below, because IsSelfActivePlayer and ActiveAssignedBall
    // read the member, not the parameter.
    table = current;
    _turnData = turnData;
    const bool isActive = table.IsSelfActivePlayer();
    if (cueController != nullptr) {
        cueController->HideCueStick();
    }
    if (!IsNineBall(table) && table.ActiveAssignedBall() == BallType::Ball8) {
        // The active player is on the eight: a pocket is called before the stick shows.
        if (cueController != nullptr) {
            // Aiming stays off until OnPocketCalled switches it on. A shooter with ball in hand
            // may still place the cue ball in the meantime.
            cueController->DeactivateInput();
            if (turnData.isCueBallInHand && isActive) {
                cueController->SetBallInHand(turnData.isCueBallInHand, turnData.isBreakingTurn);
            }
        }
        SetPocketsInput(true, isActive);
    } else {
        SetPocketsInput(false, false);
        if (cueController != nullptr) {
            if (isActive) {
                cueController->ActivateInput(turnData.isCueBallInHand, turnData.isBreakingTurn);
            } else {
                // The watcher can't aim but still sees the stick, which was hidden at the start of
                // this method.
                cueController->DeactivateInput();
                cueController->ShowCueStick();
            }
        }
    }
    if (turnData.isBreakingTurn) {
        for (PoolBall* ball : Balls) {
            ball->SetForBreaking(table.seed);
        }
        if (objects.ballStoppingTrigger != nullptr) {
            objects.ballStoppingTrigger->Setforbreaking();
        }
        if (objects.cueBall != nullptr) {
            objects.cueBall->SetForBreaking(table.seed);
        }
        if (cueController != nullptr) {
            cueController->ShowCueStick();
        }
    } else {
        // playingTurnId is the turn of the last strike. If that was turn 4, SetTurn for turn 5
        // takes the pocketed balls out of play, while a repeated SetTurn for turn 4 leaves them in
        // Balls.
        if (turnData.turnId != playingTurnId) {
            RemovePocketedFromPlay();
        }
        for (PoolBall* ball : Balls) {
            ball->SetForTurn();
        }
    }
    // Runs on a break too, after SetForBreaking, whereas the object balls get either
    // SetForBreaking or SetForTurn.
    if (objects.cueBall != nullptr) {
        objects.cueBall->SetForTurn();
    }
    // The count is static, shared by the balls, so one reset per turn is enough.
    PoolBall::PocketedCount = 0;
    ClientLog("SetTurn.", "[Data Applied] -> [isStriked = " + Flag(isStriked) + " hasPredictedCollisionOccured = " +
                              Flag(guarantee.hasPredictedCollisionOccured) + "] " + Common::Json::Write(turnData));
}

// Works in two passes: the first files each pocketed ball in the lists, the second erases it from
// Balls, since erasing inside the loop would invalidate its iterators. Only pointers move; the
// ball objects live on. Because a filed ball has left Balls, a later call can't add it to
// pocketedBalls again. With 15 balls in play and 2 pocketed, 13 remain.
void PoolTable::RemovePocketedFromPlay() {
    pocketedBallsInCurrentTurn.clear();
    for (PoolBall* ball : Balls) {
        if (!ball->IsPocketed()) {
            continue;
        }
        pocketedBallsInCurrentTurn.push_back(ball);
        (ball->ballType() == BallType::Stripe ? pocketedStripes : pocketedSolids).push_back(ball);
        pocketedBalls.push_back(ball);
    }
    std::erase_if(Balls, [](PoolBall* ball) { return ball->IsPocketed(); });
    // The guarantee is handed the list separately, so it has to be given the new one whenever
    // Balls changes.
    guarantee.Balls = Balls;
}

void PoolTable::TurnTimerUpdated(const Table&, float remainingTime, int32_t) {
    // An expired timer only takes the controls away; it neither submits the shot nor changes the
    // turn.
    if (remainingTime <= 0 && cueController != nullptr) {
        cueController->DeactivateInput();
    }
}

// ------------------------------------------------------------------ the called pocket

void PoolTable::SetPocketsInput(bool active, bool isActivePlayer) {
    // The two flags are separate because both devices show the indicators but only the shooter may
    // tap. With (true, false) the call indicators appear and IsInputActive stays false.
    pocketInput_ = active && isActivePlayer;
    for (PoolPocket* pocket : objects.pockets) {
        pocket->IsInputActive = pocketInput_;
        Show(pocket->callIndicator, active);
        Show(pocket->calledIndicator, false);
        // While a pocket is being called the mouths take no ball.
        SetMouthTrigger(*pocket, !active);
    }
}

bool PoolTable::PocketsTakeInput() const {
    return pocketInput_;
}

void PoolTable::OnPocketTapped(std::int32_t pocketId) {
    auto found = std::find_if(objects.pockets.begin(), objects.pockets.end(),
                              [pocketId](PoolPocket* pocket) { return pocket->pocketId == pocketId; });
    if (found == objects.pockets.end()) {
        return;
    }
    Debug::Log("PoolPocket : " + (*found)->gameObject().name() + " : IsInputActive : " + Flag((*found)->IsInputActive));
    if (!(*found)->IsInputActive) {
        return;
    }
    // Input closes before the call is sent, so a second tap returns at the check above and can't
    // send another pocket. This also hides the call indicators until OnPocketCalled marks the
    // chosen one.
    SetPocketsInput(false, false);
    if (host.sendCallPocket) {
        host.sendCallPocket(pocketId);
    }
}

void PoolTable::OnPocketCalled(const CallPocketData& pocketData) {
    // The ball-in-hand and break flags used below come from _turnData, so they must belong to the
    // table's current turn. If they don't, the call is dropped and the cue is left as it was.
    if (table.turnId != _turnData.turnId) {
        Debug::LogError("table.turnId:" + std::to_string(table.turnId) + " != " + std::to_string(_turnData.turnId) +
                        " _turnData.turnId");
        return;
    }
    if (cueController != nullptr) {
        if (table.IsSelfActivePlayer()) {
            cueController->ActivateInput(_turnData.isCueBallInHand, _turnData.isBreakingTurn);
        } else {
            cueController->DeactivateInput();
            cueController->ShowCueStick();
        }
    }
    // Has to come before the loop, since it hides every called indicator. It also opens the mouths
    // again, so balls can drop in the coming shot.
    SetPocketsInput(false, false);
    for (PoolPocket* pocket : objects.pockets) {
        if (pocket->pocketId == pocketData.pocketId) {
            Show(pocket->calledIndicator, true);
        }
    }
}

void PoolTable::OnGameOver() {
    if (cueController != nullptr) {
        cueController->DeactivateInput();
    }
    SetPocketsInput(false, false);
    // Cancels a watcher's pending start and a pending arming. Clearing isStriked as well keeps
    // CheckForStriked from submitting a report after the game has ended.
    StopShotRoutines();
    isStriked = false;
}

// ------------------------------------------------------------------ the shot

void PoolTable::PredictedCollisionUpdated(Engine::Physics3D::Collider* collider, Engine::Vector3 hitCirclePosition) {
    guarantee.PredictedCollisionUpdated(collider, hitCirclePosition);
}

void PoolTable::StopShotRoutines() {
    StopRoutine(syncWithOffset_);
    StopRoutine(bufferedCheck_);
    syncWithOffset_ = {};
    bufferedCheck_ = {};
}

void PoolTable::ExecuteStrike(const StrikeEventData& strikeData) {
    if (struckTurn_ && *struckTurn_ == table.turnId) {
        // The same strike relayed twice: the shot already runs (or ran) once.
        Debug::LogWarning("ExecuteStrike : turn " + std::to_string(table.turnId) + " already struck");
        return;
    }
    StopShotRoutines();
    if (objects.simulator != nullptr) {
        // Both devices reset their steps on the relayed strike, which lets a received snapshot be
        // matched to the local shot by step number.
        objects.simulator->ResetStepsAndStopSimulation();
    }
    // These three open the shot. SyncBallData, ApplySyncData and SubmitTurnData compare the
    // table's turn with playingTurnId, struckTurn_ blocks a repeated strike, and clearing settled_
    // lets snapshots be applied again after the last result.
    playingTurnId = table.turnId;
    struckTurn_ = playingTurnId;
    settled_ = false;
    // Snapshots of this turn that came before the strike was applied are kept.
    ballSyncManager.KeepOnly(playingTurnId);
    for (PoolBall* ball : Balls) {
        ball->SetForStrike();
    }
    if (objects.cueBall != nullptr) {
        objects.cueBall->SetForStrike();
    }
    ClientLog("ExecuteStrike.", "[Data Applied] -> [isStriked = " + Flag(isStriked) +
                                    " hasPredictedCollisionOccured = " + Flag(guarantee.hasPredictedCollisionOccured) +
                                    "] " + Common::Json::Write(strikeData));
    // A practice table counts as self active, so its shots start without the watcher's delay.
    if (table.IsSelfActivePlayer()) {
        StartShot(strikeData);
    } else {
        syncWithOffset_ = StartRoutine(SyncWithOffset(strikeData));
    }
}

// Shared by both paths: ExecuteStrike calls it directly for the shooter, SyncWithOffset after the
// wait for the watcher. The arming delay therefore counts from the local start, not from the
// relayed strike.
void PoolTable::StartShot(const StrikeEventData& strikeData) {
    if (objects.simulator != nullptr) {
        objects.simulator->StartSimulation([this](std::int32_t step) { SyncBallData(step); });
    }
    if (cueController != nullptr) {
        cueController->Strike(strikeData);
    }
    bufferedCheck_ = StartRoutine(BufferedCheck());
}

// The strike is taken by value because the coroutine outlives ExecuteStrike; a reference could
// dangle by the time the wait ends.
Engine::Routine PoolTable::SyncWithOffset(StrikeEventData strikeData) {
    co_await Engine::WaitForSeconds{kWatcherDelaySeconds};
    // The wait is over, so the handle is dropped before the shot starts and StopShotRoutines finds
    // nothing left to stop.
    syncWithOffset_ = {};
    StartShot(strikeData);
}

// Arms the rest check late, because just after the start the balls may not be moving yet and would
// pass for a finished shot. The shooter is armed 0.5 s after the strike is applied, the watcher
// after 1.0 + 0.5 = 1.5 s.
Engine::Routine PoolTable::BufferedCheck() {
    co_await Engine::WaitForSeconds{kArmDelaySeconds};
    bufferedCheck_ = {};
    isStriked = true;
}

void PoolTable::CheckForStriked() {
    if (!isStriked) {
        return;
    }
    const std::int32_t steps = objects.simulator != nullptr ? objects.simulator->Steps() : 0;
    if (guarantee.hasAllBallsStopped(steps)) {
        Debug::Log("CheckForStriked : " + std::to_string(playingTurnId) + " : " + std::to_string(steps));
        // Cleared before submitting, so later ticks return at the top and the shot is reported
        // once.
        isStriked = false;
        SubmitTurnData("CheckForStriked");
    }
    // isStriked is tested again because the block above may just have closed the shot. What
    // remains is a cue ball at rest without the predicted contact while the shot is still open;
    // the guarantee is told so with false.
    if (isStriked && objects.cueBall != nullptr && objects.cueBall->IsStoppedMoving() &&
        !guarantee.hasPredictedCollisionOccured) {
        guarantee.PredictedCollisionOccured(false);
    }
}

void PoolTable::SubmitTurnData(const std::string& caller) {
    // If the table has moved to another turn since the strike, the report would describe the wrong
    // shot, so only a log goes out.
    if (table.turnId != playingTurnId) {
        ClientLog("turn id mismatch.", "[" + caller + "] -> [SubmitTurnData]");
        return;
    }
    CueBall* cue = objects.cueBall;
    if (cue == nullptr) {
        return;
    }
    // Fills in a first hit that the cue ball did not record, provided the predicted contact took
    // place and its collider belongs to a PoolBall. Otherwise firstHitBall stays null and the
    // report carries no first hit.
    if (cue->firstHitBall == nullptr && guarantee.hasPredictedCollisionOccured) {
        if (auto* predicted = ComponentOf<PoolBall>(guarantee.predictedCollider)) {
            cue->firstHitBall = predicted;
        }
    }
    firstHitBll = cue->firstHitBall;
    isRailHitFirst = cue->isRailHitFirst;
    GameEncoder::ShotReport report;
    // Balls pocketed by this shot are still in the list, since they leave it only at the next turn
    // or an OnRConA rebuild. The report therefore covers them too.
    for (const PoolBall* ball : Balls) {
        report.poolBalls.push_back(ball->GetBallObj());
    }
    report.cueBall = cue->GetBallObj();
    if (IsEightBall(table) && ball8 != nullptr) {
        report.ball8 = ball8->GetBallObj();
    }
    if (IsNineBall(table) && ball9 != nullptr) {
        report.ball9 = ball9->GetBallObj();
    }
    if (firstHitBll != nullptr) {
        report.firstHitBall = firstHitBll->GetBallObj();
    }
    report.isRailHitFirst = isRailHitFirst;
    if (objects.spawn != nullptr) {
        report.cueBallSpawnPos = JsonVector3(objects.spawn->GetSpawnPosition());
        if (IsNineBall(table)) {
            report.ball9SpawnPos = JsonVector3(objects.spawn->GetBall9SpawnPosition());
        }
    }
    if (host.sendSubmitTurn) {
        host.sendSubmitTurn(playingTurnId, report);
    }
}

// ------------------------------------------------------------------ sync points

void PoolTable::SyncBallData(std::int32_t step) {
    if (table.turnId != playingTurnId || settled_) {
        return;
    }
    // Until the cue ball has reached its target, nothing is applied or sent. If contact comes at
    // step 70, the sync point at 50 is skipped and the one at 100 is the first to count.
    if (!guarantee.hasPredictedCollisionOccured) {
        Debug::LogWarning("SyncBallData : step : " + std::to_string(step) + " | hasPredictedCollisionOccured : False");
        return;
    }
    // Gives 0 when nothing has arrived, so the difference below is not positive and the device
    // simply carries on.
    const std::int32_t latest = ballSyncManager.GetLatestStep(playingTurnId);
    const std::int32_t syncDelta = objects.simulator != nullptr ? objects.simulator->SyncDelta() : 50;
    // The watcher starts a second (one sync interval) after the shooter, so the shooter's
    // snapshot one interval ahead arrives just as the watcher reaches a sync point; which
    // of the two comes first is chance on a fast network. That is the planned lag, not
    // falling behind: only a newest snapshot more than one interval ahead means a jump.
    if (latest - step <= syncDelta) {
        // With an interval of 50 at step 100, a newest snapshot of 150 is 50 ahead and step 100 is
        // applied here; one of 200 is 100 ahead and causes the jump. The other device's records
        // are applied before Snapshot is taken, so what is sent reflects them.
        ApplySyncData(step, "SyncBallData");
        if (host.sendSync) {
            host.sendSync(playingTurnId, step, Snapshot());
        }
        return;
    }
    // This device is more than a sync interval behind the other: jump to its newest.
    Debug::LogWarning("SyncBallData : step : " + std::to_string(step) + " | latest : " + std::to_string(latest) +
                      " | " + kSyncingError);
    if (host.showMessageBubble) {
        host.showMessageBubble(kSyncingError);
    }
    ApplySyncData(latest, "SyncBallData");
    if (objects.simulator != nullptr) {
        // Moves the step counter along with the balls. Without it the next sync point would still
        // find this device behind and jump again. No snapshot is sent on this path.
        objects.simulator->SetStepTo(latest);
    }
}

void PoolTable::ApplySyncData(std::int32_t step, const std::string& caller) {
    if (settled_ || table.turnId != playingTurnId) {
        return;
    }
    const std::vector<Ball> records = ballSyncManager.GetBallsAtStep(step, playingTurnId);
    // Normal when the other device's snapshot for this step has not arrived: the loop below does
    // nothing and the local simulation stands.
    if (records.empty()) {
        Debug::LogWarning("No balls data stored for step : " + std::to_string(step) + " returning empty list");
    }
    for (const Ball& record : records) {
        // The record's type decides between cue ball and object ball, so a cue record can't land
        // on an object ball that shares its id. Records for balls no longer in play are ignored.
        if (PoolBall* ball = BallWithId(record.id); ball != nullptr && record.ballType() != BallType::Cue) {
            ball->SetSyncData(record);
        } else if (record.ballType() == BallType::Cue && objects.cueBall != nullptr) {
            objects.cueBall->SetSyncData(record);
        }
    }
    ClientLog("ApplySyncData.", "[" + caller + "] -> [SubmitTurnData] " + Common::Json::Write(records));
}

void PoolTable::OnSynced(const SyncEventData& syncData) {
    // Only stores the snapshot. It takes effect when the local simulation reaches a sync point, so
    // one that arrives before the local start simply waits.
    ballSyncManager.AddBallsAtStep(syncData.step, syncData.turnId, syncData.balls);
}

// ------------------------------------------------------------------ the server's state

void PoolTable::OnTurnFinished(const TurnFinishedBroadcastData& data, bool isRcon) {
    ballSyncManager.ClearDictionary();
    // The server's state is final for this shot: a pending watcher start or a late
    // snapshot must not move a ball after it.
    StopShotRoutines();
    // From here SyncBallData and ApplySyncData return early, until the next accepted strike clears
    // the flag.
    settled_ = true;
    isStriked = false;
    if (objects.simulator != nullptr) {
        objects.simulator->StartSimulation(nullptr);
    }
    CueBall* cue = objects.cueBall;
    if (cue != nullptr && data.cueBall.type == "cue") {
        // With object balls in the message the cue ball goes through ResetIfPocketed. With an
        // empty list it is put back at its initial position, unrotated and not pocketed, whatever
        // position the record held.
        if (!data.balls.empty()) {
            cue->ResetIfPocketed(data.cueBall);
        } else {
            Ball home = data.cueBall;
            home.pos = JsonVector3(cue->InitPos());
            home.rot = JsonVector3();
            home.isPocketed = false;
            cue->SetBallData(home, isRcon);
        }
    }
    if (cueController != nullptr) {
        cueController->HideCueStick();
    }
    auto apply = [&](const Ball& record) {
        auto find = [&](const std::vector<PoolBall*>& list) -> PoolBall* {
            auto found = std::find_if(list.begin(), list.end(), [&](PoolBall* b) { return b->id == record.id; });
            return found == list.end() ? nullptr : *found;
        };
        // Only balls in play are updated; a ball already filed as pocketed is skipped.
        if (PoolBall* ball = find(Balls)) {
            ball->SetBallData(record, isRcon);
        }
    };
    for (const Score& score : data.scores) {
        for (const Ball& record : score.pocketedBalls) {
            apply(record);
        }
    }
    // Applied after the scores' pocketed balls, so for a ball listed in both, this record is the
    // last word.
    for (const Ball& record : data.balls) {
        apply(record);
    }
    const auto group = static_cast<BallType>(table.gamePlayer.assignedBallType);
    // A one-way switch: it turns on once the local player has a group, and later results leave it
    // on.
    if (!ballAssigned && (group == BallType::Solid || group == BallType::Stripe)) {
        ballAssigned = true;
    }
}

void PoolTable::setPocketedBallsRCon(const RConAckData& data) {
    for (const Ball& record : data.pocketedBalls) {
        PoolBall* ball = BallWithId(record.id);
        // Unlike OnTurnFinished, this also searches the balls already out of play, so a ball
        // pocketed in an earlier turn gets its record too.
        if (ball == nullptr) {
            auto found = std::find_if(pocketedBalls.begin(), pocketedBalls.end(),
                                      [&](PoolBall* b) { return b->id == record.id; });
            ball = found == pocketedBalls.end() ? nullptr : *found;
        }
        if (ball == nullptr) {
            continue;
        }
        ball->pocketTriggered = false;
        ball->pocketedBallsPositions = objects.pocketedBallsPositions;
        ball->SetBallData(record, true);
    }
}

void PoolTable::OnRConA(const RConAckData& data) {
    try {
        if (objects.simulator != nullptr) {
            objects.simulator->ResetStepsAndStopSimulation();
        }
        ballSyncManager.ClearDictionary();
        if (objects.ballsAcceleratingTrigger != nullptr) {
            objects.ballsAcceleratingTrigger->Clear();
        }
        StopShotRoutines();
        isStriked = false;
        guarantee.hasPredictedCollisionOccured = false;
        // Runs first because it reaches filed balls that OnTurnFinished would skip. OnTurnFinished
        // then restarts the simulation stopped above and sets the rest, so RemovePocketedFromPlay
        // sees the server's pocketed state.
        setPocketedBallsRCon(data);
        OnTurnFinished(data, true);
        // The rack rebuilt: what the server counts as pocketed leaves play.
        RemovePocketedFromPlay();
        if (data.isBreakingTurn) {
            for (PoolBall* ball : Balls) {
                ball->SetForBreaking(table.seed);
            }
            if (objects.cueBall != nullptr) {
                objects.cueBall->SetForBreaking(table.seed);
            }
        }
        if (objects.ballStoppingTrigger != nullptr) {
            // The size counts balls from all turns and is read after RemovePocketedFromPlay, so
            // those just filed are included.
            objects.ballStoppingTrigger->UpdateColliderPosition(static_cast<int>(pocketedBalls.size()));
        }
        ClientLog("OnRConA.", "[Data Applied] -> [isStriked = " + Flag(isStriked) + " hasPredictedCollisionOccured = " +
                                  Flag(guarantee.hasPredictedCollisionOccured) + "] " + Common::Json::Write(data));
    } catch (const std::exception& e) {
        ClientLog("OnRConA exception", "[Data Applied] " + std::string(e.what()));
    }
}

}  // namespace Korvell::Games::Pool::Gameplay
