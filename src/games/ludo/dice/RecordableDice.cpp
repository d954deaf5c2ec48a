/*
 * Combines a rigid body, a pose recorder and two extra rotations so that a free tumble can end on
 * a chosen face. A throw goes Roll, RecordMovement, then one LateFrame per frame until
 * FinishRecording; a replay goes SetDiceValue, then FakeRoll, with LateFrame feeding the poses
 * back. pose_ is the shared state: the body fills it while physics is on, the recorder fills it
 * during a replay. Launches and the reappearance of the die wait for EndOfFrame.
 */
#include "games/ludo/dice/RecordableDice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/debugger/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/MathConversions.h"
#include "engine/physics3d/PhysicsWorld.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;
using Engine::Quaternion;
using Engine::Vector3;
namespace P3 = Engine::Physics3D;

std::string Format(const Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

// Shortest rotation taking direction a onto direction b.
Quaternion FromToRotation(Vector3 a, Vector3 b) {
    // Builds the quaternion from the cross product and 1 + dot, which normalizes to half the angle
    // between the directions. For right to up the cross is (0, 0, 1) and the dot 0, giving (0, 0,
    // 1, 1) / √2, a 90° turn about z.
    a = a.normalized();
    b = b.normalized();
    const float d = Vector3::Dot(a, b);
    if (d > 0.999999f) {
        return Quaternion::identity();
    }
    // For opposite directions the cross product vanishes and 1 + dot is near 0, so an axis at
    // right angles to a is chosen. If a lies along right, that cross product vanishes too, and up
    // is used instead.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up(), a);
        }
        return Quaternion::AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

}  // namespace

// A face outside 1..6 is clamped, so 0 gives face 1 and 9 gives face 6.
Vector3 RecordableDice::FaceNormal(int face) {
    switch (std::clamp(face, 1, 6)) {
        case 1:
            return Vector3::up();
        case 6:
            return Vector3::down();
        case 2:
            return Vector3::forward();
        case 5:
            return Vector3::back();
        case 3:
            return Vector3::right();
        default:
            return Vector3::left();  // 4
    }
}

RecordableDice::RecordableDice(P3::PhysicsWorld& world, int index, std::string name)
    : RecordableDice(world, index, std::move(name), Settings{}) {}

// m_Recorder is built from name_, not from the moved-from parameter. This relies on name_ being
// declared before m_Recorder in the class.
RecordableDice::RecordableDice(P3::PhysicsWorld& world, int index, std::string name, const Settings& settings)
    : world_(world), name_(std::move(name)), m_Recorder(name_), m_Index(index) {
    // Face 1 already points up, so its entry is the identity; face 6 points down and gets a half
    // turn.
    for (int face = 1; face <= 6; ++face) {
        diceValQRot[static_cast<std::size_t>(face - 1)] = FromToRotation(FaceNormal(face), Vector3::up());
    }
    P3::BodyDesc body;
    body.mass = settings.mass;
    body.drag = 0.0f;
    body.angularDrag = 0.05f;
    // The body starts kinematic and without gravity, so it stays put until SetPhysics(true).
    body.isKinematic = true;
    body.useGravity = false;
    body.maxAngularVelocity = settings.maxAngularVelocity;
    body.sleepLinearThreshold = settings.sleepLinear;
    body.sleepAngularThreshold = settings.sleepAngular;
    P3::ColliderDesc collider;
    collider.shape = P3::ColliderShape::Box;
    collider.halfExtents = {settings.halfSize, settings.halfSize, settings.halfSize};
    collider.material = {settings.friction, settings.bounciness, 0.0f};
    collider.name = name_;
    m_Rb = &world_.CreateBody(body, collider);
}

// The die refers to the world here, so the world must outlive it.
RecordableDice::~RecordableDice() {
    world_.Destroy(*m_Rb);
}

void RecordableDice::Roll(const Vector3& launchPosition, const Vector3& direction, float force,
                          std::mt19937& random) {
    std::uniform_int_distribution<int> pick(0, 1);
    std::uniform_real_distribution<float> positiveZ(0.3f, 1.0f);
    std::uniform_real_distribution<float> negativeZ(-1.0f, -0.3f);
    std::uniform_real_distribution<float> yRange(0.2f, 0.5f);
    std::uniform_real_distribution<float> xRange(0.2f, 1.0f);
    // The spin about z is 4.5 to 15 in either direction, about x 3 to 15, and about y a small 0.2
    // to 0.5. The draws share the caller's generator, so reordering them changes the throws a
    // given seed produces.
    const int a = pick(random);
    Vector3 torque;
    torque.z = 15.0f * (a == 1 ? positiveZ(random) : negativeZ(random));
    torque.y = yRange(random);
    torque.x = 15.0f * xRange(random);

    SetPose({launchPosition, Quaternion::identity()});
    Debug::Log("Roll : " + Format(launchPosition) + " : " + Format(torque) + ", " + std::to_string(force));
    // The launch is stored here and applied in EndOfFrame, provided physics is still on by then.
    launchPending_ = true;
    launchImpulse_ = direction * force;
    launchTorque_ = torque;
}

// Starts the throw without a correction from the previous one. The recorder refuses to start
// during a replay, so StopAnimation has to come first.
void RecordableDice::RecordMovement() {
    lookingUpLocal_ = Quaternion::identity();
    m_Recorder.StartRecording();
}

void RecordableDice::FinishRecording() {
    m_Recorder.StopRecording();
    const Quaternion r = pose_.localRotation;
    Debug::Log("FinishRecording : ");
    Debug::Log("FinishRecording : forward : " + Format(r * Vector3::forward()));
    Debug::Log("FinishRecording : up : " + Format(r * Vector3::up()));
    Debug::Log("FinishRecording : right : " + Format(r * Vector3::right()));
    // Works from pose_, which still holds the die's resting pose from the last LateFrame.
    RefreshFinalRotation();
    SetPhysics(false);
}

void RecordableDice::SetDiceValue(int diceValue) {
    const int n = std::clamp(diceValue, 1, 6);
    requiredDiceValue = n;
    modelLocal_ = diceValQRot[static_cast<std::size_t>(n - 1)];
}

// Physics goes off first, because LateFrame would otherwise overwrite pose_ with the body's pose.
// The die is then moved to the last frame, so that RefreshFinalRotation computes the correction
// for where the throw ends. The first replayed frame replaces that pose at the next LateFrame,
// while the die is still hidden.
void RecordableDice::FakeRoll(std::function<void()> callback) {
    SetPhysics(false);
    SetRendererState(false);
    m_Recorder.PrepareForReplay();
    RecordTransformFrame last;
    if (m_Recorder.LastFrame(last)) {
        SetPose(last);
    }
    RefreshFinalRotation();
    m_Recorder.Replay(std::move(callback));
    // The first EndOfFrame lowers this to 1, the second to 0 and shows the die.
    showAfterEndOfFrames_ = 2;
}

void RecordableDice::StopAnimation() {
    m_Recorder.StopReplay();
}

// With the frames gone, the next FakeRoll replays the fallback throw.
void RecordableDice::ClearRecordedData() {
    m_Recorder.StopRecording();
    m_Recorder.ClearFrames();
}

void RecordableDice::SetPhysics(bool enable) {
    Debug::Log(std::string("SetPhysics : ") + (enable ? "True" : "False"));
    physicsOn_ = enable;
    m_Rb->SetKinematic(!enable);
    m_Rb->SetUseGravity(enable);
    if (enable) {
        m_Rb->WakeUp();
    }
}

void RecordableDice::SetRendererState(bool visible) {
    visible_ = visible;
    if (visible) {
        showAfterEndOfFrames_ = 0;
    }
}

// Finds the turn that brings the middle frame's up axis to world up, then expresses the result
// relative to the die by undoing its rotation. Repeating it with the same pose changes nothing,
// since the axis is up already.
void RecordableDice::RefreshFinalRotation() {
    const Quaternion lookingUpWorld = pose_.localRotation * lookingUpLocal_;
    const Vector3 up = lookingUpWorld * Vector3::up();
    const Quaternion turn = FromToRotation(up, Vector3::up());
    lookingUpLocal_ = (pose_.localRotation.inverse() * (turn * lookingUpWorld)).normalized();
}

bool RecordableDice::IsStopped() const {
    const auto v = m_Rb->Velocity();
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

void RecordableDice::SetPose(const RecordTransformFrame& pose) {
    pose_ = pose;
    m_Rb->SetPose(P3::ToPhysics(pose.localPosition), P3::ToPhysics(pose.localRotation));
}

void RecordableDice::PullPoseFromBody() {
    pose_.localPosition = P3::ToEngine(m_Rb->Position());
    pose_.localRotation = P3::ToEngine(m_Rb->Rotation());
}

// Applied from the outside in: die, correction, then the chosen face's rotation. Swapping factors
// would turn the model about the wrong axes.
Quaternion RecordableDice::ModelWorldRotation() const {
    return pose_.localRotation * lookingUpLocal_ * modelLocal_;
}

Vector3 RecordableDice::FaceDirection(int face) const {
    return ModelWorldRotation() * FaceNormal(face);
}

int RecordableDice::FaceOnTop() const {
    int best = 1;
    // Below the smallest possible dot product of -1, so face 1 is accepted first. On a tie the
    // lower face stays.
    float bestDot = -2.0f;
    for (int face = 1; face <= 6; ++face) {
        const float d = Vector3::Dot(FaceDirection(face), Vector3::up());
        if (d > bestDot) {
            bestDot = d;
            best = face;
        }
    }
    return best;
}

void RecordableDice::LateFrame(float frameSeconds) {
    if (physicsOn_) {
        PullPoseFromBody();
    }
    // The recorder gets a copy. While recording it comes back unchanged and the body is left
    // alone; during a replay a differing pose is written to pose_ and the body.
    RecordTransformFrame pose = pose_;
    m_Recorder.FrameStep(frameSeconds, pose);
    if (!(pose == pose_)) {
        SetPose(pose);
    }
}

void RecordableDice::EndOfFrame() {
    if (launchPending_) {
        launchPending_ = false;
        if (physicsOn_) {
            m_Rb->AddForce(P3::ToPhysics(launchImpulse_), P3::ForceMode::Impulse);
            m_Rb->AddTorque(P3::ToPhysics(launchTorque_), P3::ForceMode::Impulse);
        }
    }
    if (showAfterEndOfFrames_ > 0 && --showAfterEndOfFrames_ == 0) {
        SetRendererState(true);
    }
}

}  // namespace Korvell::Games::Ludo
