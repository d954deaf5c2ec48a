#pragma once

#include <array>
#include <functional>
#include <random>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "games/ludo/dice/PoseRecorder.h"
#include "games/ludo/dice/RecordTransformFrame.h"

namespace Korvell::Engine::Physics3D {
class PhysicsWorld;
class RigidBody;
}  // namespace Korvell::Engine::Physics3D

namespace Korvell::Games::Ludo {

// The physical die. Three nested frames: the die itself (its pose is the body's pose,
// recorded and replayed), `diceLookingUp` (turned at the end of a throw so its up axis
// points to the world's up) and the visible model `diceObjT` inside it, turned so the
// requested face lies along diceLookingUp's up axis. So whatever the recorded tumble,
// face n is on top when the replay ends.
//
// The owner drives it once per frame: physics steps, then LateFrame (recording/replay),
// then EndOfFrame. Main thread only.
class RecordableDice {
  public:
    struct Settings {
        float halfSize = 0.25f;
        float mass = 1.0f;
        float friction = 0.6f;
        float bounciness = 0.3f;
        float maxAngularVelocity = 7.0f;  // rad/s
        // Sleep thresholds: below both for 2 s the die is at rest (velocity exactly zero).
        float sleepLinear = 0.3f;
        float sleepAngular = 0.4f;
    };

    RecordableDice(Engine::Physics3D::PhysicsWorld& world, int index = 0, std::string name = "Dice");
    RecordableDice(Engine::Physics3D::PhysicsWorld& world, int index, std::string name,
                   const Settings& settings);
    ~RecordableDice();
    RecordableDice(const RecordableDice&) = delete;
    RecordableDice& operator=(const RecordableDice&) = delete;

    // The model-space normal of face 1..6 (opposite faces add up to 7).
    static Engine::Vector3 FaceNormal(int face);

    // Puts the die at `launchPosition` with no rotation and, at the end of the frame,
    // gives it an impulse direction × force and a random angular impulse.
    void Roll(const Engine::Vector3& launchPosition, const Engine::Vector3& direction, float force,
              std::mt19937& random);
    void RecordMovement();
    void FinishRecording();
    // n = diceValue limited to 1..6; the model takes entry n−1 of diceValQRot.
    void SetDiceValue(int diceValue);
    void FakeRoll(std::function<void()> callback);
    void StopAnimation();
    void ClearRecordedData();
    void SetPhysics(bool enable);
    void SetRendererState(bool visible);
    void RefreshFinalRotation();

    bool IsRecording() const { return m_Recorder.isRecording(); }
    bool IsReplaying() const { return m_Recorder.isReplaying(); }
    // The body's linear velocity is exactly zero.
    bool IsStopped() const;
    int Index() const { return m_Index; }
    bool IsVisible() const { return visible_; }
    bool IsPhysicsOn() const { return physicsOn_; }

    // Frame hooks.
    void LateFrame(float frameSeconds);
    void EndOfFrame();

    // Pose of the die itself (its body) and world rotation of the visible model.
    RecordTransformFrame Pose() const { return pose_; }
    void SetPose(const RecordTransformFrame& pose);
    Engine::Quaternion ModelWorldRotation() const;
    Engine::Quaternion LookingUpLocalRotation() const { return lookingUpLocal_; }
    Engine::Quaternion ModelLocalRotation() const { return modelLocal_; }
    // World direction of face n's normal now.
    Engine::Vector3 FaceDirection(int face) const;
    // The face whose normal points most nearly up.
    int FaceOnTop() const;

    PoseRecorder& Recorder() { return m_Recorder; }
    Engine::Physics3D::RigidBody& Body() { return *m_Rb; }

    // Entry n−1 turns the model so that face n points along diceLookingUp's up axis.
    std::array<Engine::Quaternion, 6> diceValQRot;
    int requiredDiceValue = 1;

  private:
    void PullPoseFromBody();

    Engine::Physics3D::PhysicsWorld& world_;
    std::string name_;
    Engine::Physics3D::RigidBody* m_Rb = nullptr;
    PoseRecorder m_Recorder;
    int m_Index = 0;
    bool physicsOn_ = false;
    bool visible_ = false;
    RecordTransformFrame pose_;
    Engine::Quaternion lookingUpLocal_ = Engine::Quaternion::identity();
    Engine::Quaternion modelLocal_ = Engine::Quaternion::identity();
    bool launchPending_ = false;
    Engine::Vector3 launchImpulse_;
    Engine::Vector3 launchTorque_;
    int showAfterEndOfFrames_ = 0;
};

}  // namespace Korvell::Games::Ludo
