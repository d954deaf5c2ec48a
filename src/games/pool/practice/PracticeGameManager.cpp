/*
 * Runs the practice as a small state machine over flags that event handlers set and Update reads.
 * Initialize resets the flags, readies table and screen and subscribes to the cue; the handlers
 * return early until it has run. StartPractice records where the balls stand and opens input, aim
 * changes switch the hints, and DidShoot starts a timer that lets Update look for the end of the
 * shot. Update then either finishes the practice, when the target is down, or calls
 * ResetForPractice, which leads back into StartPractice for the next attempt.
 */
#include "games/pool/practice/PracticeGameManager.h"

#include <utility>

#include "common/debugger/Debug.h"
#include "common/overlay/OverlayMessage.h"
#include "common/popups/GenericPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Text.h"
#include "games/pool/cue/CueController.h"
#include "games/pool/cue/CuePowerMeter.h"
#include "games/pool/cue/CueStick.h"
#include "games/pool/cue/PrecisionWheel.h"
#include "games/pool/cue/SpinController.h"
#include "games/pool/game/CueControllerLink.h"
#include "games/pool/physics/CueBall.h"
#include "games/pool/physics/CustomPhysicsSimulator.h"
#include "games/pool/physics/PoolBall.h"
#include "games/pool/practice/PracticeSceneBuilder.h"
#include "games/pool/protocol/GameTypes.h"
#include "games/pool/table/PoolTable.h"

namespace Korvell::Games::Pool {
namespace {

using Common::Debugger::Debug;

// Set in Awake and cleared in OnDestroy by the same object, so Instance returns null before the
// first and after the last.
PracticeGameManager* gInstance = nullptr;

constexpr const char* kShowInfoText = "ShowInfoText";
constexpr const char* kHideInfoText = "HideInfoText";

// The practice's one object ball: ball 1 of the variant's set (the nine-ball target
// and, in eight-ball, a ball any aim may legally hit first).
Gameplay::PoolBall* PracticeBall(const PoolTableObjects& objects, const std::string& gameType) {
    for (Gameplay::PoolBall* ball : objects.BallsFor(gameType)) {
        if (ball != nullptr && ball->id == 1) {
            return ball;
        }
    }
    return nullptr;
}

// Accepts null, so callers can pass scene references that were never set.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

PracticeGameManager* PracticeGameManager::Instance() {
    return gInstance;
}

void PracticeGameManager::Awake() {
    if (gInstance != nullptr && gInstance != this) {
        // The duplicate leaves gInstance alone, and the test in OnDestroy keeps its destruction
        // from clearing the first manager's entry.
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    gInstance = this;
}

void PracticeGameManager::OnDestroy() {
    Unhook();
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

// Undoes both subscriptions made in Initialize. The weak references cover a stick or cue destroyed
// before the manager, and an aimListener_ of 0 means nothing is subscribed, so calling this twice
// is harmless.
void PracticeGameManager::Unhook() {
    if (auto* stick = stick_.get(); stick != nullptr && aimListener_ != 0) {
        stick->OnPredictedCollisionUpdated.RemoveListener(aimListener_);
    }
    aimListener_ = 0;
    stick_.reset();
    if (auto* cue = hooked_.get()) {
        cue->host.didShoot = nullptr;
    }
    hooked_.reset();
}

// ------------------------------------------------------------------ start

void PracticeGameManager::Initialize(const Table& table) {
    Debug::Log("table : " + table.gameDefinition.gameId + " : " + table.gamePlayer.playerName);
    if (tableManger == nullptr) {
        Debug::LogError("GameManager: tableManger cannot be null");
    }
    if (cueController == nullptr) {
        Debug::LogError("GameManager: cueController cannot be null");
    }
    // Routines of an earlier run go first: a pending WaitThenMarkShot or ShowCompletion would
    // otherwise set didShoot_ or raise the completion popup in the new run. Unhook likewise keeps
    // a repeated Initialize from subscribing to the aim event twice.
    StopAllRoutines();
    Unhook();
    gameTable = table;
    gameTable.isPracticeTable = true;
    initialized_ = true;
    shotInPlay_ = false;
    lastAimState_ = false;
    targetPocketed_ = false;
    didShoot_ = false;
    // StopAllRoutines has already ended the routine, so the old handle is dropped without another
    // stop.
    infoTextRemoval_ = {};
    completion_.Reset();

    // A screen that already exists is kept, so a later practice reuses it and its button listeners
    // are not added again.
    if (practiceUI == nullptr) {
        PracticeSceneBuilder::Build(*this);
    }
    // Any other type than nine-ball practice plays the eight-ball practice.
    const bool nineBall = gameTable.gameDefinition.gameType == GameTypes::NineBall_Practice;
    if (nineBall) {
        gameTable.lowestNumberedBall = 1;
    }
    ftueUI_ = nineBall ? Ball9ftue : Ball8ftue;
    SetShown(Ball8ftue, !nineBall);
    SetShown(Ball9ftue, nineBall);
    SetShown(practiceUI, true);

    // The order matters: this call finds the cue ball and target when they are not set, and
    // PlaceBalls then moves them.
    SetForPracticeTable();
    PlaceBalls();
    // Follows the changes to gameTable, so the link is given the practice flag and, in nine-ball,
    // the lowest ball 1.
    if (cueLink != nullptr) {
        cueLink->Update(gameTable);
    }
    if (auto* overlay = Common::OverlayMessage::GetInstance()) {
        overlay->HideMessage(0.0f);
    }
    // Stays hidden through the tutorial; StartPractice shows it.
    SetShown(skipTutorialButton != nullptr ? &skipTutorialButton->gameObject() : nullptr, false);
    SetShown(practiceAnims, false);
    if (cueController != nullptr) {
        cueController->ShowPracticePowerAndPrecisionMeter(false);
        hooked_ = cueController;
        // The cue may outlive this manager, so the callback holds a weak reference and does
        // nothing once the manager is gone.
        cueController->host.didShoot = [ref = Engine::WeakRef<PracticeGameManager>(this)] {
            if (auto* self = ref.get()) {
                self->DidShoot();
            }
        };
        if (cueController->cueStick != nullptr) {
            // The stick is remembered by itself, so Unhook removes the listener from the stick it
            // was added to even if the cue has another by then.
            stick_ = cueController->cueStick;
            aimListener_ = cueController->cueStick->OnPredictedCollisionUpdated.AddListener(
                [ref = Engine::WeakRef<PracticeGameManager>(this)](Engine::Physics3D::Collider* collider,
                                                                    Engine::Vector3 at) {
                    if (auto* self = ref.get()) {
                        self->PredictedCollisionUpdated(collider, at);
                    }
                });
        }
    }
    if (auto* simulator = CustomPhysicsSimulator::Instance()) {
        simulator->StartSimulation(nullptr);
    }
}

void PracticeGameManager::SetForPracticeTable() {
    if (tableManger == nullptr) {
        return;
    }
    // The match's table keeps out of practice: no end-of-shot check, report, sync or
    // contact guarantee; every ball of both sets stays hidden but the practice's own.
    tableManger->SetEnabled(false);
    for (const auto* list : {&tableManger->objects.ballsList_8Ball, &tableManger->objects.ballsList_9Ball}) {
        for (Gameplay::PoolBall* ball : *list) {
            SetShown(ball != nullptr ? &ball->gameObject() : nullptr, false);
        }
    }
    if (cueBall == nullptr) {
        cueBall = tableManger->objects.cueBall;
    }
    if (targetBall == nullptr) {
        targetBall = PracticeBall(tableManger->objects, gameTable.gameDefinition.gameType);
    }
}

void PracticeGameManager::PlaceBalls() {
    // With the default positions the balls share x and y and stand 2 units apart along z.
    if (cueBall != nullptr) {
        cueBall->SetBallPosRot(cueBallStart, {});
        cueBall->EnableRigidbody();
    }
    if (targetBall != nullptr) {
        targetBall->SetBallPosRot(targetBallStart, {90.0f, 0.0f, 0.0f});
        targetBall->EnableRigidbody();
    } else {
        Debug::LogError("PracticeGameManager: no target ball on the table");
    }
}

// ------------------------------------------------------------------ tutorial

void PracticeGameManager::OnDoneSkip() {
    // A second press while the popup is up, or one after the target has gone down, opens nothing.
    if (!initialized_ || targetPocketed_ || OpenPopup() != nullptr) {
        return;
    }
    ShowPopup(TutorialTitle, TutorialText, TutorialButton, &PracticeGameManager::StartPractice);
}

// Shared by the tutorial and completion popups: the member pointer says which method the button
// runs. popup_ keeps the latest one for OpenPopup, as a weak reference, so a destroyed popup reads
// as null.
void PracticeGameManager::ShowPopup(const char* title, const char* text, const char* button,
                                    void (PracticeGameManager::*action)()) {
    Common::UI::GenericPopup* popup = Common::UI::GenericPopup::Build(title, text, false);
    popup->SetYesButton(button, [ref = Engine::WeakRef<PracticeGameManager>(this), action] {
        if (auto* self = ref.get()) {
            (self->*action)();
        }
    });
    popup->ShowPopup(true);
    popup_ = popup;
}

Common::UI::GenericPopup* PracticeGameManager::OpenPopup() const {
    Common::UI::GenericPopup* popup = popup_.get();
    // A popup can still exist after it has left the stack; that counts as closed.
    return popup != nullptr && popup->IsOnStack() ? popup : nullptr;
}

void PracticeGameManager::StartPractice() {
    // Not while a shot rolls (its end resets the attempt) nor once the target is down.
    if (!initialized_ || shotInPlay_ || targetPocketed_) {
        return;
    }
    // These positions are what ResetForPractice returns to. They are read again at the start of
    // each attempt, so they must be taken while the balls stand in place.
    if (cueBall != nullptr) {
        cueBallInitPos_ = cueBall->Position();
    }
    if (targetBall != nullptr) {
        targetBallInitPos_ = targetBall->Position();
    }
    SetGameInfoText(AimText, false);
    if (cueController != nullptr) {
        cueController->ActiveInputForPractice();
    }
    SetShown(skipTutorialButton != nullptr ? &skipTutorialButton->gameObject() : nullptr, true);
}

// ------------------------------------------------------------------ aim and shot

void PracticeGameManager::PredictedCollisionUpdated(Engine::Physics3D::Collider* targetCollider,
                                                    Engine::Vector3 /*targetPosition*/) {
    if (!initialized_ || shotInPlay_) {
        return;
    }
    // The collider is compared by identity, so a cushion, another ball or no hit at all counts as
    // off target.
    const bool onTarget = targetBall != nullptr && targetCollider != nullptr && targetCollider == targetBall->BallCollider();
    // Goes on only when the answer flips between on and off target; otherwise each aim update
    // would replay the text clip and switch the meters again.
    if (onTarget == lastAimState_) {
        return;
    }
    if (cueController != nullptr) {
        cueController->ShowPracticePowerAndPrecisionMeter(onTarget);
    }
    SetShown(practiceAnims, onTarget);
    SetGameInfoText(onTarget ? ShootText : AimText, false);
    lastAimState_ = onTarget;
}

void PracticeGameManager::DidShoot() {
    if (!initialized_ || shotInPlay_) {
        return;
    }
    // Blocks a second shot, aim changes and StartPractice until ResetForPractice clears it.
    shotInPlay_ = true;
    StartRoutine(WaitThenMarkShot());
}

// Delays the check for resting balls by ShotSettleSeconds. Without the wait, balls that have not
// yet begun to move could pass for the end of the shot and be put back at once.
Engine::Routine PracticeGameManager::WaitThenMarkShot() {
    co_await Engine::WaitForSeconds{ShotSettleSeconds};
    didShoot_ = true;
}

void PracticeGameManager::Update() {
    if (!initialized_ || targetPocketed_ || targetBall == nullptr) {
        return;
    }
    // Checked before didShoot_ and before the rest test, so a pocketed target ends the practice
    // even within the settle time, and also when the cue ball drops on the same shot. Setting
    // targetPocketed_ first makes later updates return, so one completion routine starts.
    if (targetBall->IsPocketed()) {
        targetPocketed_ = true;
        StartRoutine(ShowCompletion());
        return;
    }
    if (!didShoot_) {
        if (cueController == nullptr || cueController->powerMeter == nullptr) {
            return;
        }
        // The hint gives way while the player drags the meter or wheel or has the spin control
        // open, and returns afterwards if the meter still takes input.
        const bool inUse = cueController->powerMeter->isDragging() ||
                           (cueController->spinController != nullptr && cueController->spinController->IsActive()) ||
                           (cueController->precisionWheel != nullptr && cueController->precisionWheel->isDragging());
        if (inUse) {
            SetShown(practiceAnims, false);
        } else if (cueController->powerMeter->IsInputActive) {
            SetShown(practiceAnims, true);
        }
        return;
    }
    // Both balls must rest: a cue ball that has stopped while the target still rolls does not end
    // the attempt, since the target may yet drop.
    if (cueBall != nullptr && cueBall->IsStoppedMoving() && targetBall->IsStoppedMoving()) {
        ResetForPractice();
    }
}

void PracticeGameManager::ResetForPractice() {
    // Both flags are cleared before StartPractice is called below; with shotInPlay_ still set it
    // would return early and input would not come back.
    didShoot_ = false;
    shotInPlay_ = false;
    if (cueBall != nullptr) {
        if (cueBall->IsPocketed()) {
            // A scratch: the ball comes out of the pocket to where the attempt began.
            Ball back;
            back.pos = JsonVector3(cueBallInitPos_);
            cueBall->ResetIfPocketed(back);
        } else {
            cueBall->SetBallPosRot(cueBallInitPos_, {});
        }
        cueBall->SetForStrike();
    }
    if (targetBall != nullptr) {
        targetBall->SetBallPosRot(targetBallInitPos_, {90.0f, 0.0f, 0.0f});
        targetBall->SetForStrike();
    }
    StartPractice();
}

Engine::Routine PracticeGameManager::ShowCompletion() {
    co_await Engine::WaitForSeconds{CompletionSeconds};
    // popup_ remembers one popup, so one still open is closed before the completion popup takes
    // its place.
    if (auto* open = OpenPopup()) {
        open->ShowPopup(false);
    }
    ShowPopup(CompletedTitle, CompletedText, CompletedButton, &PracticeGameManager::GoBackToPlatform);
}

// ------------------------------------------------------------------ info text

void PracticeGameManager::SetGameInfoText(const std::string& infoText, bool autoRemove) {
    // A pending removal belongs to the previous text. Without this, a text set 2 s after an
    // auto-removed one would be hidden 1 s later, when the first one's 3 s ran out.
    if (infoTextRemoval_) {
        StopRoutine(infoTextRemoval_);
        infoTextRemoval_ = {};
    }
    if (gameInfoTextAnim != nullptr) {
        gameInfoTextAnim->Play(kShowInfoText);
    }
    if (GameInfoText != nullptr) {
        GameInfoText->text = infoText;
    }
    if (autoRemove) {
        infoTextRemoval_ = StartRoutine(RemoveInfoTextAfter(InfoTextSeconds));
    }
}

void PracticeGameManager::RemoveInfoText() {
    if (gameInfoTextAnim != nullptr) {
        gameInfoTextAnim->Play(kHideInfoText);
    }
}

Engine::Routine PracticeGameManager::RemoveInfoTextAfter(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    // The handle is cleared as the routine ends, so a later SetGameInfoText does not try to stop a
    // finished one.
    infoTextRemoval_ = {};
    RemoveInfoText();
}

// ------------------------------------------------------------------ back to the host

void PracticeGameManager::GoBackToPlatform() {
    if (!initialized_) {
        return;
    }
    // Pool's record names the host's game type.
    completion_.Complete(*this, gameTable, gameTable.gameDefinition.gameTypePlatform);
}

void PracticeGameManager::GoBackToPlatformWithResult(const std::string& data, float after) {
    completion_.CompleteWith(*this, data, after, false);
}

// ------------------------------------------------------------------ focus

void PracticeGameManager::OnApplicationFocus(bool focused) {
    if (!initialized_) {
        return;
    }
    if (auto* simulator = CustomPhysicsSimulator::Instance()) {
        simulator->HandleAppFocus(focused);
        // The simulator hears of both gaining and losing focus, but the simulation is started
        // again only on gaining it.
        if (focused) {
            simulator->StartSimulation(nullptr);
        }
    }
}

void PracticeGameManager::OnApplicationPause(bool paused) {
    // Acts on resume alone; going into pause needs no step here.
    if (!initialized_ || paused) {
        return;
    }
    if (auto* simulator = CustomPhysicsSimulator::Instance()) {
        simulator->StartSimulation(nullptr);
    }
}

}  // namespace Korvell::Games::Pool
