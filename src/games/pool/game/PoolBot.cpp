/*
 * Plays a turn as a small state machine that advances in Update, at most one step per frame, and
 * turns each step into pointer events on the cue. Plan reads the table and picks target, aim
 * point, pocket and power; Legal and Blocked filter its candidates, and Ready spaces the steps
 * out. Plan stores nothing, so the pocket tap and the aim each compute the shot afresh and agree
 * only while the table stays unchanged between them. Only the pull's start point and power are
 * carried from one step to the next.
 */
#include "games/pool/game/PoolBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "engine/loop/Time.h"
#include "games/pool/cue/CueController.h"
#include "games/pool/cue/CuePowerMeter.h"
#include "games/pool/game/GameManager.h"
#include "games/pool/physics/CueBall.h"
#include "games/pool/physics/PoolBall.h"
#include "games/pool/physics/PoolPocket.h"
#include "games/pool/protocol/GameTypes.h"
#include "games/pool/scene/PoolTableLayout.h"
#include "games/pool/table/PoolTable.h"

namespace Korvell::Games::Pool {

using Gameplay::PoolBall;

namespace {

using Engine::Vector3;

// Drops the height, so distances and angles are measured in the table plane (x and z).
Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// Whether a ball of `others` (not `skip` nor `skip2`) lies within a ball's width of the
// path a ball's centre takes from `from` to `to`.
bool Blocked(Vector3 from, Vector3 to, const std::vector<PoolBall*>& others, const PoolBall* skip,
             const PoolBall* skip2) {
    // A zero-length path has no direction to divide out, so it counts as free.
    const Vector3 path = Flat(to - from);
    const float length = path.magnitude();
    if (length <= 0.0f)
        return false;
    const Vector3 along = path / length;
    for (const PoolBall* ball : others) {
        if (ball == skip || ball == skip2 || ball->pocketed)
            continue;
        const Vector3 offset = Flat(ball->Position() - from);
        // Projects the ball onto the path. For a path from (0,0,0) to (10,0,0) and a ball at
        // (4,0,1), t is 4 and the distance left over is 1, which blocks if two radii are more than
        // 1. Balls level with or beyond either end are ignored, which also keeps the cue ball from
        // blocking a path that starts at its own centre.
        const float t = Vector3::Dot(offset, along);
        if (t <= 0.0f || t >= length)
            continue;
        if ((offset - along * t).magnitude() < 2.0f * PoolBall::kRadius)
            return true;
    }
    return false;
}

}  // namespace

bool PoolBot::Legal(const PoolBall& ball) const {
    const Table& table = manager->table();
    // Nine-ball goes by number alone; a lowest number of zero or less names no ball, so every ball
    // passes.
    if (table.gameDefinition.gameType == GameTypes::NineBall)
        return ball.id == table.lowestNumberedBall || table.lowestNumberedBall <= 0;
    const BallType group = table.ActiveAssignedBall();
    if (group == BallType::Ball8)
        return ball.ballType() == BallType::Ball8;
    if (group == BallType::Solid || group == BallType::Stripe)
        return ball.ballType() == group;
    // No group is assigned yet: anything but the eight may be hit.
    return ball.ballType() != BallType::Ball8;
}

PoolBot::Shot PoolBot::Plan() const {
    Shot shot;
    if (manager == nullptr || manager->tableManger == nullptr)
        return shot;
    const Gameplay::PoolTable& table = *manager->tableManger;
    const std::vector<PoolBall*>& balls = table.Balls;
    // The fallback target is the legal ball with the lowest id, aimed at its centre with the full
    // `power`. It stands whenever the pocket search below is skipped or finds nothing.
    for (PoolBall* ball : balls) {
        if (ball != nullptr && !ball->pocketed && !ball->IsCue() && Legal(*ball) &&
            (shot.target == nullptr || ball->id < shot.target->id))
            shot.target = ball;
    }
    if (shot.target == nullptr)
        return shot;
    shot.aimAt = shot.target->Position();
    shot.power = power;
    if (table._turnData.isBreakingTurn || table.objects.cueBall == nullptr)
        return shot;
    const Vector3 cue = table.objects.cueBall->Position();
    constexpr float kSteepestCut = 0.35f;  // cosine of about 70 degrees
    // `best` is both the threshold and the running maximum, so a pair must beat the steepest
    // allowed cut first and then every pair accepted before it; a tie keeps the earlier one.
    float best = kSteepestCut;
    float paths = 0.0f;
    for (PoolBall* ball : balls) {
        if (ball == nullptr || ball->pocketed || ball->IsCue() || !Legal(*ball))
            continue;
        const Vector3 at = ball->Position();
        for (const auto& pocket : PoolTableLayout::Pockets()) {
            const Vector3 toPocket = Flat(pocket.mouth - at);
            const Vector3 line = toPocket.normalized();
            // The cue ball's centre at contact lies two radii behind the target, on the line from
            // the pocket through it.
            const Vector3 ghost = at - line * (2.0f * PoolBall::kRadius);
            const Vector3 toGhost = Flat(ghost - cue);
            // Cosine between the cue ball's travel and the target's line to the pocket: 1 is a
            // straight shot, and lower values are thinner cuts.
            const float cut = Vector3::Dot(toGhost.normalized(), line);
            if (cut <= best || Blocked(cue, ghost, balls, ball, nullptr) || Blocked(at, pocket.mouth, balls, ball, nullptr))
                continue;
            best = cut;
            shot.target = ball;
            shot.aimAt = {ghost.x, at.y, ghost.z};
            shot.pocketId = pocket.id;
            // Length of both legs for the winning pair only; the power below depends on it.
            paths = toGhost.magnitude() + toPocket.magnitude();
        }
    }
    // Zero means no pocket was planned, so this relies on the layout giving its pockets nonzero
    // ids.
    if (shot.pocketId != 0) {
        // A cut loses speed to the object ball: the steeper, the harder.
        shot.power = std::clamp(0.2f + 0.02f * paths / best, 0.25f, power);
    }
    return shot;
}

bool PoolBot::Ready(Step step) {
    if (waitingOn_ != step) {
        waitingOn_ = step;
        waited_ = 0.0f;
    }
    waited_ += Engine::Time::deltaTime();
    if (waited_ < delaySeconds)
        return false;
    waitingOn_ = Step::Done;
    return true;
}

void PoolBot::Touch(int phase, Engine::Vector3 at) {
    Engine::PointerEventData data;
    data.worldPosition = at;
    if (phase == 0)
        controller->OnWorldPointerDown(data);
    else if (phase == 1)
        controller->OnWorldPointerMove(data);
    else
        controller->OnWorldPointerUp(data);
}

void PoolBot::Update() {
    if (idle || manager == nullptr || controller == nullptr || manager->tableManger == nullptr)
        return;
    Gameplay::PoolTable& table = *manager->tableManger;
    const Table& record = manager->table();
    // Losing the turn resets the sequence, so the next own turn begins at Wait.
    if (!record.IsSelfActivePlayer()) {
        step_ = Step::Wait;
        return;
    }
    // On the eight: tap a pocket first (once per turn; the server relays the call).
    if (table.PocketsTakeInput() && !manager->IsPocketSelected() && calledTurn_ != record.turnId) {
        if (Ready(Step::Wait) && !table.objects.pockets.empty()) {
            // Remembering the turn before tapping stops a second tap while the selection has not
            // yet shown up in the manager.
            calledTurn_ = record.turnId;
            const std::int32_t planned = Plan().pocketId;
            // Without a planned pocket the turn number picks one: turn 8 with six pockets takes
            // index 2.
            manager->TapPocket(planned != 0 ? planned
                                            : table.objects.pockets[static_cast<std::size_t>(record.turnId) %
                                                                    table.objects.pockets.size()]->pocketId);
        }
        // Holds the cue back until the tap has gone out.
        return;
    }
    // Inactive input also restarts the sequence. This and the end of the turn are the ways out of
    // Done, so one stretch of active input gives at most one strike.
    if (!controller->IsInputActive) {
        step_ = Step::Wait;
        return;
    }
    switch (step_) {
        case Step::Wait:
            if (Ready(Step::Wait))
                step_ = Step::Aim;
            break;
        case Step::Aim: {
            // A short tap turns the cue towards the planned contact.
            const Shot shot = Plan();
            if (shot.target != nullptr) {
                Touch(0, shot.aimAt);
                Touch(2, shot.aimAt);
            }
            // With no legal target the cue keeps its direction and is still pulled, so the turn
            // gets played.
            pullPower_ = shot.target != nullptr ? shot.power : power;
            step_ = Step::Pull;
            break;
        }
        case Step::Pull:
            if (!Ready(Step::Pull) || controller->powerMeter == nullptr)
                break;
            // The start point is kept because the release in the next Update reports it again.
            // With maxZpos 0, minZpos -2 and a pull of 0.6, the move ends 1.2 below the start
            // along z.
            pullFrom_ = controller->powerMeter->transform().position();
            Touch(0, pullFrom_);
            // The handle moves with the touch along the meter, from maxZpos towards minZpos.
            Touch(1, pullFrom_ + Engine::Vector3{0.0f, 0.0f,
                                                 (controller->powerMeter->minZpos - controller->powerMeter->maxZpos) * pullPower_});
            step_ = Step::Release;
            break;
        case Step::Release:
            Touch(2, pullFrom_);
            step_ = Step::Done;
            break;
        case Step::Done:
            break;
    }
}

}  // namespace Korvell::Games::Pool
