/*
 * Turns pointer touches into aim, pull and shot. Pointer-down picks one target that owns the touch
 * until it ends; the meter, wheel and ball handle report back through listeners set in Init, while
 * a free touch turns the cue in Update or, if short, aims on release. These paths meet in
 * OnAimChanged, which redraws the aim and offers an update to the server. Releasing the meter
 * leads to Shoot, which strikes at once in practice and otherwise sends a record; Strike executes
 * a relayed one.
 */
#include "games/pool/cue/CueController.h"

#include <cmath>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "games/pool/cue/CueBallHandle.h"
#include "games/pool/cue/CueMath.h"
#include "games/pool/cue/CuePowerMeter.h"
#include "games/pool/cue/CueStick.h"
#include "games/pool/cue/CueTable.h"
#include "games/pool/cue/PrecisionWheel.h"
#include "games/pool/cue/SpinController.h"
#include "games/pool/physics/CueBall.h"
#include "games/pool/physics/PoolEffects.h"

namespace Korvell::Games::Pool::Gameplay {

using Common::Debugger::Debug;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

namespace {
std::string Text(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

void CueController::Awake() {
    lastDataSyncAt = Engine::Time::unscaledTime();
}

// The listeners registered in Init capture this, so a widget that outlived the controller would
// otherwise call into a destroyed object.
void CueController::OnDestroy() {
    if (powerMeter) {
        powerMeter->OnPowerMeterDrag.RemoveListener(meterDragId_);
        powerMeter->OnPowerMeterReleased.RemoveListener(meterReleaseId_);
    }
    if (cueBallHandle) {
        cueBallHandle->OnCueBallDragged.RemoveListener(handleId_);
    }
    if (precisionWheel) {
        precisionWheel->OnWheelDrag.RemoveListener(wheelId_);
    }
}

// Call once: a second call would register the listeners again and overwrite the ids OnDestroy
// needs. Other methods test cueStick and then use cueStickT unchecked, so the two must be set
// together, as here.
void CueController::Init(CueTable* cueTable) {
    table = cueTable;
    if (cueStick) {
        cueStick->Init(cueTable);
        cueStickT = &cueStick->transform();
    }
    if (powerMeter) {
        meterReleaseId_ = powerMeter->OnPowerMeterReleased.AddListener([this](float p) { PowerMeterReleased(p); });
        meterDragId_ = powerMeter->OnPowerMeterDrag.AddListener([this](float p) { PowerMeterDragged(p); });
    }
    if (cueBallHandle) {
        handleId_ = cueBallHandle->OnCueBallDragged.AddListener([this] { CueBallDragged(); });
    }
    if (precisionWheel) {
        wheelId_ = precisionWheel->OnWheelDrag.AddListener([this](float p) { WheelDrag(p); });
    }
    DeactivateInput();
}

Vector3 CueController::CueBallPosition() const {
    return cueBall ? cueBall->Position() : Vector3{};
}

void CueController::ActivateInput(bool isBallInHand, bool isBreaking) {
    IsInputActive = true;
    ShowCueStick();
    if (powerMeter) {
        powerMeter->ActivateInput();
    }
    if (cueBall) {
        cueBall->SetBallPosRot(cueBall->Position(), {});
    }
    if (cueBallHandle) {
        cueBallHandle->SetBallInHand(isBallInHand, isBreaking);
    }
    if (spinController) {
        spinController->ActivateInput();
    }
    if (precisionWheel) {
        precisionWheel->ActivateInput();
    }
}

// Clearing touch_ and the rotate flags ends the gesture in progress: later moves reach no widget
// and lifting the finger does not aim. The meter goes before the wheel because its release event
// can make PowerMeterReleased call Show on the wheel.
void CueController::DeactivateInput() {
    IsInputActive = false;
    touch_ = Target::None;
    canRotate = canCheckForTap = false;
    if (powerMeter) {
        powerMeter->DeactivateInput();
    }
    if (cueBallHandle) {
        cueBallHandle->SetBallInHand(false, false);
    }
    if (spinController) {
        spinController->DeactivateInput();
    }
    if (precisionWheel) {
        precisionWheel->DeactivateInput();
    }
}

// Rotation and position are set before RenderAim, which reads the shot line from the stick's
// transform.
void CueController::ShowCueStick() {
    if (!cueStick) {
        return;
    }
    cueStickT->SetRotation(Quaternion::identity());
    cueStick->SetStickPosition(CueBallPosition(), true);
    cueStick->RenderAim(CueBallPosition(), table ? table->ActiveAssignedBall() : BallType::None);
}

void CueController::HideCueStick() {
    if (!cueStick) {
        return;
    }
    cueStickT->SetRotation(Quaternion::identity());
    cueStick->SetStickPosition(CueBallPosition(), false);
}

void CueController::ActiveInputForPractice() {
    IsInputActive = true;
    ShowCueStick();
}

void CueController::ShowPracticePowerAndPrecisionMeter(bool show) {
    if (powerMeter) {
        show ? powerMeter->ActivateInput() : powerMeter->DeactivateInput();
    }
    if (precisionWheel) {
        show ? precisionWheel->ActivateInput() : precisionWheel->DeactivateInput();
    }
}

Vector3 CueController::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles) {
    return Quaternion::Euler(angles) * (point - pivot) + pivot;
}

// The stick's x and z lead here: the ball is moved under it, keeping its own height, so a caller
// that moves the ball must move the stick first. The rotation is applied before RenderAim so that
// the drawn line shows the new aim.
void CueController::OnAimChanged(Quaternion rot, float power) {
    if (!cueStick || !cueBall) {
        return;
    }
    const float h = cueBall->Position().y;
    const Vector3 p = cueStickT->position();
    const Vector3 at{p.x, h, p.z};
    cueBall->SetBallPosRot(at, cueStickT->eulerAngles());
    cueStickT->SetRotation(rot);
    cueStick->PullStick(power);
    cueStick->RenderAim(at, table ? table->ActiveAssignedBall() : BallType::None);
    // Tested here as well as in the sender, so that a practice table or a waiting player sends
    // nothing and logs no mismatch.
    if (table && table->IsSelfActivePlayer() && !table->isPracticeGame) {
        SendAimChangeDataToServer(power, spinController ? spinController->spinValue() : Vector3{}, "OnAimChanged");
    }
}

void CueController::SendAimChangeDataToServer(float power, Vector3 spin, const std::string& Caller) {
    if (table == nullptr || !table->IsSelfActivePlayer()) {
        if (host.sendClientLog) {
            host.sendClientLog("Active player mismatch.", "[" + Caller + "] -> [SendMoveStrikerDataToServer]");
        }
        return;
    }
    const Vector3 pos = CueBallPosition();
    const Quaternion rot = cueBall ? cueBall->transform().rotation() : Quaternion::identity();
    const double now = Engine::Time::unscaledTime();
    const float moved = (Vector2{pos.x, pos.z} - lastPosSyncAt).magnitude();
    // An update is dropped, not queued, only while all three limits hold. With the defaults, 0.1 s
    // after the last send a turn of 1 degree is dropped but one of 4 degrees goes out at once.
    // Power and spin are not compared, so a change in them alone does not get past the time limit.
    if (now - lastDataSyncAt < 0.25 && moved < distanceThreshold && Quaternion::Angle(lastRotSyncAt, rot) < angleThreshold) {
        return;
    }
    AimChangeEventData data;
    data.cueBallPos = JsonVector3(pos);
    data.rot = JsonVector3(CueMath::Round4(rot.eulerAngles()));
    data.power = power;
    data.spin = JsonVector2(spin.x, spin.y);
    if (host.sendAimChange) {
        host.sendAimChange(data);
    }
    lastDataSyncAt = now;
    lastPosSyncAt = {pos.x, pos.z};
    lastRotSyncAt = rot;
}

// Passes the current rotation back in, so the aim stays put while the stick is pulled.
void CueController::PowerMeterDragged(float power) {
    if (cueStickT) {
        OnAimChanged(cueStickT->rotation(), power);
    }
    if (precisionWheel) {
        precisionWheel->Hide();
    }
}

// Also runs with power 0 whenever the meter is activated or deactivated. The wheel's flag is read
// after Shoot, when an accepted shot has already deactivated the wheel.
void CueController::PowerMeterReleased(float power) {
    if (cueStick) {
        cueStick->PullStick(0.0f);
    }
    if (table && table->IsSelfActivePlayer()) {
        Shoot(power);
        if (precisionWheel && precisionWheel->IsInputActive) {
            precisionWheel->Show();
        }
    }
}

void CueController::WheelDrag(float precision) {
    Debug::Log("CueController : WheelDrag : precision : " + std::to_string(precision));
    if (!cueStickT) {
        return;
    }
    const Vector3 e = cueStickT->eulerAngles();
    cueStickT->SetEulerAngles({e.x, e.y + precision, e.z});
    OnAimChanged(cueStickT->rotation(), 0.0f);
}

void CueController::CueBallDragged() {
    if (!cueStick || !cueBall) {
        return;
    }
    // The stick follows the ball either way (the aim is redrawn from it), but it is not
    // shown while the player on the eight still has to call a pocket.
    const bool awaitingCall = host.isAwaitingPocketCall && host.isAwaitingPocketCall();
    cueStick->SetStickPosition(cueBall->Position(), !awaitingCall);
    // The stick already sits on the dragged ball; called before that move, OnAimChanged would put
    // the ball back where the stick was.
    OnAimChanged(cueStickT->rotation(), 0.0f);
}

void CueController::Shoot(float power) {
    Debug::Log("Shoot power : " + std::to_string(power));
    // With maxPower 50, a release at about 0.02 or less is no shot. This also ends a recursion:
    // DeactivateInput below makes the meter fire a release of 0, which comes back here and must
    // return before it strikes again.
    if (maxPower * power <= 1.0f || table == nullptr || !table->IsSelfActivePlayer() || !cueStick || !cueBall) {
        return;
    }
    const Vector3 d = cueStick->GetShootDirection();
    const Vector3 force = d * power * maxPower;
    const Vector3 e = cueStickT->eulerAngles();
    const Vector3 spin = spinController ? spinController->spinValue() : Vector3{};
    // A zero pivot makes this a pure rotation of the spin by the stick's angles. The yaw gets 90
    // degrees more because the stick shoots along its local x, so the spin's own z axis is turned
    // onto the shot line.
    const Vector3 offset = RotatePointAroundPivot(spin, {}, {e.x, e.y + 90.0f, e.z});
    if (table->isPracticeGame) {
        cueBall->ApplyForce(cueBall->Position(), force, offset);
        if (host.didShoot) {
            host.didShoot();
        }
    } else {
        // The ball does not move on this path; it is struck when the relayed record reaches
        // Strike.
        SendStrikeDataToServer(force, offset);
    }
    DeactivateInput();
    HideCueStick();
}

void CueController::SendStrikeDataToServer(Vector3 force, Vector3 spin) {
    StrikeEventData data;
    data.cueBallPos = JsonVector3(CueBallPosition());
    data.strikeForce = JsonVector3(force);
    data.rotation = JsonVector3(CueMath::Round4(cueBall ? cueBall->transform().eulerAngles() : Vector3{}));
    data.spin = JsonVector3(spin);  // every component of the offset, so the relay applies it whole
    if (host.sendStrike) {
        host.sendStrike(data);
    }
}

void CueController::Strike(const StrikeEventData& cueData) {
    if (host.closePopups) {
        host.closePopups();
    }
    // A follow routine left running would keep turning the stick away from the strike's direction.
    StopFollowing();
    const Vector3 force = cueData.strikeForce.ToVector3();
    const Vector3 cueBallPos = cueData.cueBallPos.ToVector3();
    if (cueStickT) {
        const Vector3 e = CueMath::LookRotation(force.normalized()).eulerAngles();
        // LookRotation points z along the force, but the stick shoots along its local x, hence the
        // quarter turn back: a force along +x gives yaw 90, and 90 - 90 = 0 leaves the stick
        // unturned.
        cueStickT->SetEulerAngles({e.x, e.y - 90.0f, e.z});
    }
    if (cueStick) {
        cueStick->RenderAim(cueBallPos, table ? table->ActiveAssignedBall() : BallType::None);
    }
    PoolEffects::PlaySound(CLIP::CUE_STRIKE, 1.0f, true);
    if (host.lightHaptic) {
        host.lightHaptic();
    }
    const Vector3 spin = cueData.spin.ToVector3();
    Debug::Log("Strike : " + Text(force) + " : " + Text(spin));
    if (cueBall) {
        // Starts from the record's ball position, not the local one, so the shot begins at the
        // point the shooter sent.
        cueBall->ApplyForce(cueBallPos, force, spin);
    }
    DeactivateInput();
    HideCueStick();
}

void CueController::StopFollowing() {
    if (following_) {
        StopRoutine(follow_);
        following_ = false;
    }
}

void CueController::SetAimData(const AimChangeEventData& aimChangeData) {
    if (!cueBall || !cueStick) {
        return;
    }
    const Vector3 pos = aimChangeData.cueBallPos.ToVector3();
    const Vector3 rot = aimChangeData.rot.ToVector3();
    cueBall->SetBallPosRot(pos, rot);
    const Vector3 stick = cueStickT->position();
    cueStickT->SetPosition({pos.x, stick.y, pos.z});
    StopFollowing();
    if (aimChangeData.power != 0.0f) {
        cueStickT->SetEulerAngles(rot);
    } else {
        // Set before StartRoutine because the routine clears the flag at its end; set afterwards,
        // it could stay true for a routine already finished.
        following_ = true;
        follow_ = StartRoutine(LerpForCueRotation(Quaternion::Euler(rot)));
    }
    cueStick->PullStick(aimChangeData.power);
    cueStick->RenderAim(cueBall->Position(), table ? table->ActiveAssignedBall() : BallType::None);
    if (spinController) {
        spinController->SetSpinData({aimChangeData.spin.x, aimChangeData.spin.y, 0.0f});
    }
}

// Uses the ball and stick unchecked, relying on SetAimData's test. NLerp caps each step at the
// full turn: at 1/60 s per frame, 120 / 60 = 2 counts as 1 and reaches the target in one step.
// Once within the threshold, the exact rotation is set.
Engine::Routine CueController::LerpForCueRotation(Quaternion rot) {
    const BallType assigned = table ? table->ActiveAssignedBall() : BallType::None;
    while (Quaternion::Angle(cueStickT->rotation(), rot) >= LerpangleThreshold) {
        cueStickT->SetRotation(CueMath::NLerp(cueStickT->rotation(), rot, rotationRate * Engine::Time::deltaTime()));
        cueStick->RenderAim(cueBall->Position(), assigned);
        co_await Engine::WaitForSeconds{waitForTime};
    }
    cueStickT->SetEulerAngles(rot.eulerAngles());
    cueStick->RenderAim(cueBall->Position(), assigned);
    following_ = false;
}

// The first match wins, and touch_ keeps that target even if the finger leaves its area. The meter
// and rotation branches test an input flag here; the others rely on Contains.
void CueController::OnWorldPointerDown(const Engine::PointerEventData& data) {
    const Vector3 p = data.worldPosition;
    touchWorld_ = p;
    held_ = true;
    frameDelta_ = {};
    touch_ = Target::None;
    if (spinController && spinController->Contains(p)) {
        touch_ = Target::Spin;
        spinController->PointerDown(p);
    } else if (powerMeter && powerMeter->IsInputActive && powerMeter->Contains(p)) {
        touch_ = Target::Meter;
        powerMeter->PointerDown(p);
    } else if (precisionWheel && precisionWheel->Contains(p)) {
        touch_ = Target::Wheel;
        precisionWheel->PointerDown(p);
    } else if (cueBallHandle && cueBallHandle->Contains(p)) {
        touch_ = Target::Hand;
        cueBallHandle->PointerDown(p);
    } else if (IsInputActive) {
        touch_ = Target::Rotate;
        canRotate = true;
        canCheckForTap = true;
        tapTime = 0.0f;
        if (cueBallHandle) {
            cueBallHandle->ShowHand(false);
        }
    }
}

void CueController::OnWorldPointerMove(const Engine::PointerEventData& data) {
    const Vector3 p = data.worldPosition;
    touchWorld_ = p;
    // Summed because several moves can arrive between two updates; Update clears it after use.
    frameDelta_ = frameDelta_ + data.delta;
    switch (touch_) {
        case Target::Spin:
            spinController->PointerDrag(p);
            break;
        case Target::Meter:
            powerMeter->PointerDrag(p);
            break;
        case Target::Wheel:
            precisionWheel->PointerDrag(p);
            break;
        case Target::Hand:
            cueBallHandle->PointerDrag(p);
            break;
        default:
            break;
    }
}

void CueController::OnWorldPointerUp(const Engine::PointerEventData& data) {
    touchWorld_ = data.worldPosition;
    held_ = false;
    const Target was = touch_;
    touch_ = Target::None;
    switch (was) {
        case Target::Spin:
            spinController->PointerUp();
            break;
        case Target::Meter:
            powerMeter->PointerUp();
            break;
        case Target::Wheel:
            precisionWheel->PointerUp();
            break;
        case Target::Hand:
            cueBallHandle->PointerUp();
            break;
        default:
            break;
    }
    if (canRotate) {
        // Still true only if the touch ended before CheckForInput counted up to maxTapTime, so
        // this was a tap.
        if (canCheckForTap) {
            processTapToAim();
        }
        canRotate = false;
        canCheckForTap = false;
    }
}

void CueController::Update() {
    CheckForInput();
    frameDelta_ = {};
}

void CueController::CheckForInput() {
    if (!IsInputActive || !cueStick || (powerMeter && powerMeter->isDragging()) ||
        (spinController && spinController->IsActive()) || (precisionWheel && precisionWheel->isDragging())) {
        return;
    }
    // CueBallDragged can switch the stick on at each drag event, so stick and aim are hidden again
    // every frame of the drag.
    if (cueBallHandle && cueBallHandle->isDragging()) {
        cueStick->HideAimRender();
        cueStick->gameObject().SetActive(false);
        return;
    }
    if (!held_ || !canRotate) {
        return;
    }
    // Movement during the first maxTapTime seconds is discarded, so a slightly unsteady tap does
    // not turn the cue.
    if (canCheckForTap) {
        tapTime += Engine::Time::deltaTime();
        if (tapTime >= maxTapTime) {
            canCheckForTap = false;
        }
        return;
    }
    const Vector3 p = touchWorld_;
    const Vector3 s = cueStickT->position();
    const float dx = frameDelta_.x;
    const float dy = frameDelta_.y;
    float a = 0.0f;
    // The larger axis decides, and its sign depends on the side of the stick being touched. With
    // p.z < s.z, dx = 3 and dy = 1 give a = -3, lowering the yaw target by 3 degrees at
    // rotationSpeed 1; on the other side the same move raises it by 3.
    if (std::abs(dx) > std::abs(dy)) {
        a = p.z < s.z ? -dx : dx;
    } else {
        a = p.x > s.x ? -dy : dy;
    }
    const Vector3 e = cueStickT->eulerAngles();
    const Quaternion target = Quaternion::Euler(e.x, e.y + a * rotationSpeed, e.z);
    OnAimChanged(CueMath::NLerp(cueStickT->rotation(), target, Engine::Time::deltaTime() * rotationLerp), 0.0f);
}

void CueController::processTapToAim() {
    if (!cueStickT) {
        return;
    }
    const Vector3 s = cueStickT->position();
    const Vector3 n = (s - Vector3{touchWorld_.x, s.y, touchWorld_.z}).normalized();
    // n points from the tap back to the stick, and the added 90 degrees turn local x towards the
    // tap. A tap straight along +x gives n = (-1, 0, 0), an angle of -90 and yaw 0, the unturned
    // stick.
    const float yaw = std::atan2(n.x, n.z) * 57.29578f + 90.0f;
    OnAimChanged(Quaternion::Euler(0.0f, yaw, 0.0f), 0.0f);
}

}  // namespace Korvell::Games::Pool::Gameplay
