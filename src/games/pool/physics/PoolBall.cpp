/*
 * Holds the state and physics of a ball from the rack through the shot to the pocket. Two flags
 * steer it: pocketTriggered means it is falling or has fallen, which turns off damping and the
 * height clamp, and pocketed means it is out of play, which makes the turn, strike and placement
 * calls skip it. The simulator ticks the balls after the world step, contacts fill the first-hit
 * and rail bookkeeping, and the record methods copy this state out or put a received one back.
 */
#include "games/pool/physics/PoolBall.h"

#include <algorithm>
#include <stdexcept>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/MathConversions.h"
#include "engine/physics3d/PhysicsScene3D.h"
#include "engine/physics3d/RigidBody.h"
#include "engine/physics3d/RigidBodyComponent.h"
#include "engine/routines/Routine.h"
#include "games/pool/physics/BallStoppingTrigger.h"
#include "games/pool/physics/BallsAcceleratingTrigger.h"
#include "games/pool/physics/ColliderOwner.h"
#include "games/pool/physics/PocketedBallHolder.h"
#include "games/pool/physics/PoolEffects.h"
#include "games/pool/physics/PoolRail.h"

namespace Korvell::Games::Pool::Gameplay {

using Common::Debugger::Debug;
using Engine::Quaternion;
using Engine::Vector3;
namespace P3 = Engine::Physics3D;

namespace {

// Balls are added as they wake, and the simulator ticks them in this order.
std::vector<PoolBall*>& Registry() {
    static std::vector<PoolBall*> balls;
    return balls;
}

std::string Text(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

const std::vector<PoolBall*>& PoolBall::All() {
    return Registry();
}

void PoolBall::Awake() {
    Registry().push_back(this);
    auto* body = GetComponent<P3::RigidBodyComponent>();
    // Without a body rigidbody_ stays null while the ball remains registered, which is why the
    // other methods test for it.
    if (body == nullptr || body->Body() == nullptr) {
        Debug::LogError("PoolBall " + gameObject().name() + ": no rigid body");
        return;
    }
    rigidbody_ = body->Body();
    ballCollider_ = body->GetCollider();
    type = BallTypeText(_type);
    // These values and the material are the baseline that later resets go back to after a pocket
    // has changed them.
    drag = rigidbody_->Drag();
    angularDrag = rigidbody_->AngularDrag();
    ballPhysicMaterial = ballCollider_->Material();
    ballCollider_->onCollisionEnter = [this](const P3::Collision& c) { OnContactBegin(c); };
    // The ball sleeps outside the simulation until EnableRigidbody turns it on.
    rigidbody_->SetKinematic(true);
    ballCollider_->SetEnabled(false);
    gameObject().SetActive(false);
}

void PoolBall::OnDestroy() {
    std::erase(Registry(), this);
    LeaveRack();
    if (ballCollider_ != nullptr) {
        ballCollider_->onCollisionEnter = nullptr;
    }
    // Other balls may still point here as their first hit; clearing that avoids a dangling
    // pointer.
    for (PoolBall* other : Registry()) {
        if (other->firstHitBall == this) {
            other->firstHitBall = nullptr;
        }
    }
}

P3::PhysicsScene3D* PoolBall::Scene() const {
    return P3::PhysicsScene3D::Current();
}

Vector3 PoolBall::Position() const {
    return transform().position();
}

Vector3 PoolBall::Velocity() const {
    return rigidbody_ ? P3::ToEngine(rigidbody_->Velocity()) : Vector3{};
}

// Transform and body are written together, so code reading Position() and the next world step
// agree on where the ball is.
void PoolBall::Place(Vector3 position, Vector3 eulerDegrees) {
    const Quaternion rotation = Quaternion::Euler(eulerDegrees);
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    if (rigidbody_) {
        rigidbody_->SetPose(P3::ToPhysics(position), P3::ToPhysics(rotation));
    }
}

void PoolBall::PlaceAt(Vector3 position) {
    transform().SetPosition(position);
    if (rigidbody_) {
        rigidbody_->SetPosition(P3::ToPhysics(position));
    }
}

// This and the next two helpers use rigidbody_ unchecked, so callers test it first. Continuous
// detection keeps a fast ball from passing through a collider within one step.
void PoolBall::SetDynamic() {
    rigidbody_->SetKinematic(false);
    rigidbody_->SetCollisionDetection(P3::CollisionDetection::Continuous);
}

void PoolBall::SetKinematicAtRest() {
    rigidbody_->SetKinematic(true);  // clears both velocities
}

void PoolBall::RestoreDrags() {
    rigidbody_->SetDrag(drag);
    rigidbody_->SetAngularDrag(angularDrag);
}

void PoolBall::ClearBookkeeping() {
    firstHitBall = nullptr;
    isRailHitFirst = false;
    railHitCount = 0;
}

// Both triggers keep plain pointers to balls, so this has to run before the ball is destroyed as
// well as when it is racked again.
void PoolBall::LeaveRack() {
    for (BallsAcceleratingTrigger* rack : BallsAcceleratingTrigger::All()) {
        rack->StopBallAcceleration(this);
    }
    if (BallStoppingTrigger* stop = BallStoppingTrigger::Instance()) {
        stop->Forget(this);
    }
}

void PoolBall::EnableRigidbody() {
    // The object must be active before the routine below is started on it.
    gameObject().SetActive(true);
    if (!rigidbody_) {
        return;
    }
    ballCollider_->SetEnabled(true);
    SetDynamic();
    StartRoutine(SettleAndRecord());
}

Engine::Routine PoolBall::SettleAndRecord() {
    while (!IsStoppedMoving()) {
        co_await Engine::WaitForFixedUpdate{};
    }
    // SetForBreaking racks the ball here, and BallSpawnPosition uses it as its fallback, so both
    // depend on the ball having settled first.
    initPos = Position();
}

// Not a pure query: a moving ball also plays its rolling sound, with volume speed / 10 capped at
// 1, so speed 4 gives 0.4.
bool PoolBall::IsStoppedMoving() {
    const float speed = Velocity().magnitude();
    if (speed > 0.1f) {
        PoolEffects::PlaySound(CLIP::BALL_ROLLING, std::min(speed / 10.0f, 1.0f), false);
    }
    // A pocketed ball counts as stopped even while it still rolls in the rack, so it cannot hold
    // up the end of a shot.
    if (pocketed || (rigidbody_ && rigidbody_->IsSleeping())) {
        return true;
    }
    return speed <= 0.5f * minVelocityMagnitude;
}

void PoolBall::FixedTick() {
    if (!rigidbody_) {
        return;
    }
    Damp();
    UpdateYPos();
}

// Works in three bands: above minTriggerVelocityMagnitude the ball is left to the physics, below
// that its velocity is scaled down each tick, and at or under minVelocityMagnitude it is zeroed so
// that it does not creep on.
void PoolBall::Damp() {
    const Vector3 v = Velocity();
    const float speed = v.magnitude();
    if (speed > minTriggerVelocityMagnitude || rigidbody_->IsSleeping() || pocketed || pocketTriggered) {
        return;
    }
    if (speed <= minVelocityMagnitude) {
        rigidbody_->SetVelocity({});
        rigidbody_->SetAngularVelocity({});
        return;
    }
    const Vector3 reduced = v * velocityReductionFactor;
    rigidbody_->SetVelocity(P3::ToPhysics(reduced));
    // The line is built only when it is written: this runs for every slow ball each tick.
    const auto level = Common::Debugger::Debug::GetLogLevel();
    if (level == Common::Debugger::LogLevel::Log || level == Common::Debugger::LogLevel::All) {
        Debug::Log(gameObject().name() + " velocity " + Text(v) + " reduced to " + Text(reduced));
    }
}

void PoolBall::UpdateYPos() {
    if (pocketTriggered) {
        // Repeated each tick while the flag is set, so the fall keeps gaining speed: -1.2 of
        // vertical velocity for a 0.01 s step. Returning here also keeps the clamp from lifting
        // the ball back onto the bed.
        rigidbody_->AddForce({0.0f, -120.0f, 0.0f}, P3::ForceMode::Acceleration);
        return;
    }
    const Vector3 p = P3::ToEngine(rigidbody_->Position());
    if (lowerYPos < p.y && p.y < upperYPos) {
        return;
    }
    // A height outside the band is moved to the nearer limit; x, z and the velocity are left
    // alone.
    const float y = std::min(upperYPos, std::max(lowerYPos, p.y));
    PlaceAt({p.x, y, p.z});
    if (IsCue()) {
        Debug::Log("isInvalidPosition updateYPos : " + gameObject().name() + ":" + std::to_string(y));
    }
}

void PoolBall::OnContactBegin(const P3::Collision& collision) {
    // A contact at or below the resting speed makes no sound and is not recorded either.
    if (Velocity().magnitude() <= minVelocityMagnitude) {
        return;
    }
    // Relative speed 5 plays at half volume, and 10 or more at full.
    const float volume = std::min(Vector3{collision.relativeVelocity.x, collision.relativeVelocity.y,
                                          collision.relativeVelocity.z}
                                          .magnitude() /
                                      10.0f,
                                  1.0f);
    if (PoolBall* other = ComponentOf<PoolBall>(collision.other)) {
        PoolEffects::PlaySound(CLIP::BALL_HIT_BALL, volume, false);
        if (firstHitBall == nullptr) {
            // The count restarts at the first ball hit, so it then tells the rails touched
            // afterwards: two rails, a ball and one more rail leave railHitCount at 1, with
            // isRailHitFirst still true.
            railHitCount = 0;
            firstHitBall = other;
        }
    } else if (ComponentOf<PoolRail>(collision.other) != nullptr) {
        if (firstHitBall == nullptr && !isRailHitFirst) {
            isRailHitFirst = true;
        }
        PoolEffects::PlaySound(CLIP::BALL_HIT_RAIL, volume, false);
        ++railHitCount;
    }
}

void PoolBall::SetForBreaking(float seed) {
    if (!rigidbody_) {
        return;
    }
    // The shift scales with the seed, so the same seed racks the balls identically on each device.
    // With seed 0.5 a ball moves half the maximum offset along x and a tenth of that along z; the
    // cue ball is not shifted.
    const float a = IsCue() ? 0.0f : positionMaxOffsetForSeed * seed;
    SetKinematicAtRest();
    ballCollider_->SetMaterial(ballPhysicMaterial);
    Place(initPos + Vector3{a, 0.0f, 0.1f * a}, IsCue() ? Vector3{} : Vector3{90.0f, 0.0f, 0.0f});
    pocketed = false;
    pocketTriggered = false;
    // A fresh rack: no pocket, pocketing order or rack slot of an earlier rack stays on
    // the ball (its snapshots would report them), and it is off the rack channel.
    _pocketId = 0;
    pocketedSeq = 0;
    rackSeqNo = 0;
    LeaveRack();
}

void PoolBall::SetForTurn() {
    if (pocketed || !rigidbody_) {
        return;
    }
    // Left kinematic, so nothing can push the ball until SetForStrike makes it dynamic.
    SetKinematicAtRest();
    RestoreDrags();
    ClearBookkeeping();
}

void PoolBall::SetForStrike() {
    if (pocketed || !rigidbody_) {
        return;
    }
    ClearBookkeeping();
    RestoreDrags();
    // Going through kinematic wipes leftover motion before the ball becomes dynamic for the shot;
    // the reverse order would leave it immovable.
    SetKinematicAtRest();  // velocities zero
    SetDynamic();
}

// A pocketed ball is ignored, so a caller bringing one back must clear pocketed first, as
// SetBallData does.
void PoolBall::SetBallPosRot(Vector3 pos, Vector3 rot) {
    if (pocketed || !rigidbody_) {
        return;
    }
    SetKinematicAtRest();
    RestoreDrags();
    Place(pos, rot);
    ballCollider_->SetMaterial(ballPhysicMaterial);
}

void PoolBall::SetSyncData(const Ball& ballData) {
    if (!rigidbody_) {
        return;
    }
    // Ends a pass-through state left from an aim, so the restored ball collides again.
    SetColliderAsTrigger(false);
    pocketed = ballData.isPocketed;
    if (pocketed) {
        // Keeps the two flags consistent: without it the height clamp would pull a racked ball
        // back to the bed.
        pocketTriggered = true;
    } else if (pocketTriggered) {
        // Taken back out of a pocket: no longer falling, no longer on the rack.
        pocketTriggered = false;
        LeaveRack();
        ballCollider_->SetMaterial(ballPhysicMaterial);
    }
    RestoreDrags();
    // The record is the whole state: a push or pull asked for before it (the rack's,
    // the pocket's) must not act on it at the next step.
    rigidbody_->ClearForces();
    Place(ballData.pos.ToVector3(), ballData.rot.ToVector3());
    rigidbody_->SetVelocity(P3::ToPhysics(ballData.velocity.ToVector3()));
    rigidbody_->SetAngularVelocity(P3::ToPhysics(ballData.angular_velocity.ToVector3()));
}

void PoolBall::SetBallData(const Ball& ballData, bool isRCon) {
    if (!rigidbody_ || ballData.ballType() != _type) {
        return;
    }
    // Read before the flag changes, so a repeated record of the same pocketed ball does not raise
    // PocketedCount again or send it into the rack twice.
    const bool wasTriggered = pocketTriggered;
    pocketed = ballData.isPocketed;
    rackSeqNo = ballData.rackSeqNo;
    if (!wasTriggered && pocketed) {
        pocketTriggered = true;
        pocketedSeq = ballData.pocketedSeq;
        ++PocketedCount;
        // With isRCon the ball is put straight into its rack slot; otherwise it rolls in from the
        // rack entry.
        if (isRCon) {
            spawninPocketedpos();
        } else if (auto* holder = PocketedBallHolder::Instance(); holder && holder->BallSpawnPos()) {
            ShowInPocketedHolder(*holder->BallSpawnPos());
        }
    } else if (!pocketed) {
        pocketTriggered = false;
        LeaveRack();
        SetBallPosRot(ballData.pos.ToVector3(), ballData.rot.ToVector3());
    }
}

// Fills the record that SetSyncData and SetBallData read. Without a body the velocities keep the
// record's defaults.
Ball PoolBall::GetBallObj() const {
    Ball b;
    b.id = id;
    b.pos = JsonVector3(Position());
    b.rot = JsonVector3(transform().eulerAngles());
    b.type = type;
    b.isPocketed = pocketed;
    b.pocketedSeq = pocketedSeq;
    b.rackSeqNo = rackSeqNo;
    b.pocketId = _pocketId;
    b.hitRailCount = railHitCount;
    b.hasHitRail = railHitCount > 0;
    if (rigidbody_) {
        b.velocity = JsonVector3(P3::ToEngine(rigidbody_->Velocity()));
        b.angular_velocity = JsonVector3(P3::ToEngine(rigidbody_->AngularVelocity()));
    }
    return b;
}

void PoolBall::SetColliderAsTrigger(bool isTrigger) {
    if (ballCollider_) {
        // A pocketed ball stays solid whatever is asked, so racked balls keep resting on each
        // other during a shot.
        ballCollider_->SetTrigger(isTrigger && !pocketed);
    }
}

void PoolBall::OnPocketTrigger(bool enter) {
    if (pocketed || !rigidbody_) {
        return;
    }
    pocketTriggered = enter;
    if (enter) {
        // The constraints are lifted so the ball can drop, and the drags zeroed so they do not
        // slow the fall.
        rigidbody_->SetConstraints(P3::Constraints::None);
        rigidbody_->SetDrag(0.0f);
        rigidbody_->SetAngularDrag(0.0f);
        rigidbody_->AddForce({0.0f, -39.2f, 0.0f}, P3::ForceMode::Acceleration);
    } else {
        // The ball left the pocket area without being pocketed, so it goes back to bed height with
        // its normal drags.
        const Vector3 p = Position();
        PlaceAt({p.x, lockedYPos, p.z});
        RestoreDrags();
    }
}

void PoolBall::SetPocketed(std::int32_t pocketID) {
    _pocketId = pocketID;
    pocketed = true;
    // Sequence numbers start from the current count: with PocketedCount at 2 this ball gets 2 and
    // the next one 3.
    pocketedSeq = PocketedCount;
    ++PocketedCount;
    if (rigidbody_) {
        rigidbody_->SetConstraints(P3::Constraints::None);
    }
    if (IsCue()) {
        PoolEffects::LightHaptic();
    } else if (ballCollider_) {
        ballCollider_->SetMaterial({});
    }
    PoolEffects::PlaySound(CLIP::BALL_POCKETED, 1.0f, true);
}

void PoolBall::ShowInPocketedHolder(const Engine::Transform& dirPos) {
    if (!rigidbody_) {
        return;
    }
    // The ball has to be solid here, or it would pass through the rack channel.
    ballCollider_->SetTrigger(false);
    Debug::Log(gameObject().name() + ": ShowInPocketedHolder : dirPos : " + Text(dirPos.position()) +
               " : forward : " + Text(dirPos.forward()));
    SetDynamic();
    rigidbody_->SetConstraints(P3::Constraints::None);
    if (!IsCue()) {
        ballCollider_->SetMaterial({});
    }
    Place(dirPos.position(), {});
    // Old motion is cleared before the impulse, so the entry speed depends on the forward vector
    // and the ball's mass, not on how it fell.
    rigidbody_->SetVelocity({});
    rigidbody_->SetAngularVelocity({});
    rigidbody_->AddForce(P3::ToPhysics(dirPos.forward()), P3::ForceMode::Impulse);
    PoolEffects::PlaySound(CLIP::BALL_IN_RACK, 1.0f, true);
}

void PoolBall::spawninPocketedpos() {
    if (!rigidbody_) {
        return;
    }
    ballCollider_->SetTrigger(false);
    pocketed = true;
    pocketTriggered = true;
    try {
        const auto slot = static_cast<std::size_t>(rackSeqNo - 1);
        // rackSeqNo counts from one, so 3 means index 2. Zero would wrap to a huge index in the
        // cast, hence the separate test before the bound.
        if (rackSeqNo < 1 || slot >= pocketedBallsPositions.size()) {
            throw std::out_of_range("rack slot " + std::to_string(rackSeqNo - 1) + " outside " +
                                    std::to_string(pocketedBallsPositions.size()) + " slots");
        }
        // The rotation list may be shorter than the positions; a slot without an entry gets the
        // default rotation.
        const Vector3 rot = slot < pocketedBallsRotations.size() ? pocketedBallsRotations[slot] : Vector3{};
        Place(pocketedBallsPositions[slot], rot);
        // Held in its slot: a kinematic ball is not moved by the pull or by its neighbours.
        SetKinematicAtRest();
        rigidbody_->SetConstraints(P3::Constraints::None);
        if (!IsCue()) {
            ballCollider_->SetMaterial({});
        }
    } catch (const std::exception& e) {
        const std::string values = std::to_string(id) + " " + type + " " + std::to_string(rackSeqNo) + " " + e.what();
        // After a bad slot the ball stays where it was, still marked pocketed, and the failure is
        // logged here and sent through SendClientLog.
        Debug::LogError("spawninPocketedpos : ball " + values);
        PoolEffects::SendClientLog("spawninPocketedpos", "[Data Applied] -> [BallId = " + std::to_string(id) +
                                                             " type = " + type + " rackSeqNo = " +
                                                             std::to_string(rackSeqNo) + " " + e.what() + "]");
    }
}

}  // namespace Korvell::Games::Pool::Gameplay
