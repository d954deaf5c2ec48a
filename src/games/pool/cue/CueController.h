#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "games/pool/cue/CueHost.h"

namespace Korvell::Engine {
class Transform;
}

namespace Korvell::Games::Pool::Gameplay {

class CueBall;
class CueBallHandle;
class CuePowerMeter;
class CueStick;
class PrecisionWheel;
class SpinController;
struct CueTable;

// The shooter's hand: turns the cue by touch (a short tap aims at the tapped point),
// routes touches to the power meter, the spin widget, the fine-aim wheel and the cue ball
// in hand, sends rate-limited aim updates and, on release of the meter, the strike (a
// practice table strikes at once). A relayed strike is executed by Strike on both devices;
// the watching device follows the opponent's aim through SetAimData. Main thread.
class CueController : public Engine::Component, public Engine::IWorldPointerHandler {
  public:
    CueBall* cueBall = nullptr;
    CueBallHandle* cueBallHandle = nullptr;
    CueStick* cueStick = nullptr;
    CuePowerMeter* powerMeter = nullptr;
    SpinController* spinController = nullptr;
    PrecisionWheel* precisionWheel = nullptr;
    Engine::Transform* cueStickT = nullptr;
    CueTable* table = nullptr;
    CueHost host;
    float maxPower = 50.0f;
    bool IsInputActive = false;
    double lastDataSyncAt = 0.0;
    Engine::Vector2 lastPosSyncAt;
    Engine::Quaternion lastRotSyncAt = Engine::Quaternion::identity();
    float distanceThreshold = 0.25f;
    float angleThreshold = 3.0f;
    float rotationSpeed = 1.0f;
    float rotationLerp = 100.0f;
    bool canRotate = false;
    bool canCheckForTap = false;
    float maxTapTime = 0.1f;
    float tapTime = 0.0f;
    float rotationRate = 120.0f;
    float LerpangleThreshold = 0.25f;
    float waitForTime = 0.2f;

    void Init(CueTable* cueTable);
    void ActivateInput(bool isBallInHand, bool isBreaking);
    void DeactivateInput();
    void ShowCueStick();
    void HideCueStick();
    void Strike(const StrikeEventData& cueData);
    void SetAimData(const AimChangeEventData& aimChangeData);
    void ActiveInputForPractice();
    void ShowPracticePowerAndPrecisionMeter(bool show);

    void PowerMeterDragged(float power);
    void PowerMeterReleased(float power);
    void WheelDrag(float precision);
    void CueBallDragged();
    void OnAimChanged(Engine::Quaternion rot, float power);
    void SendAimChangeDataToServer(float power, Engine::Vector3 spin, const std::string& Caller);
    void Shoot(float power);
    void SendStrikeDataToServer(Engine::Vector3 force, Engine::Vector3 spin);
    static Engine::Vector3 RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot, Engine::Vector3 angles);

    void OnWorldPointerDown(const Engine::PointerEventData& data) override;
    void OnWorldPointerMove(const Engine::PointerEventData& data) override;
    void OnWorldPointerUp(const Engine::PointerEventData& data) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    enum class Target { None, Meter, Spin, Wheel, Hand, Rotate };
    void CheckForInput();
    void processTapToAim();
    void StopFollowing();
    Engine::Routine LerpForCueRotation(Engine::Quaternion rot);
    Engine::Vector3 CueBallPosition() const;

    Target touch_ = Target::None;
    bool held_ = false;
    Engine::Vector3 touchWorld_;
    Engine::Vector2 frameDelta_;
    Engine::RoutineHandle follow_{};
    bool following_ = false;
    std::uint64_t meterDragId_ = 0, meterReleaseId_ = 0, handleId_ = 0, wheelId_ = 0;
};

}  // namespace Korvell::Games::Pool::Gameplay
