#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "games/ludo/board/IPawnAnimator.h"

namespace Korvell::Engine {
class ClipPlayer;
}

namespace Korvell::Games::Ludo {

// Hops timed by the length of their clips, a sound on every hop, captured pawns walking
// back cell by cell. Moves the transform of the object it sits on (the pawn). Runs at
// most one move routine and one capture routine at a time. Main thread only.
class PawnAnimatorTemplate2 : public Engine::Component, public IPawnAnimator {
  public:
    static constexpr const char* kIdle = "PawnIdle";
    static constexpr const char* kWhileMove = "PawnWhileMove";
    static constexpr const char* kWhileMoveHighJump = "PawnWhileMoveHighJump";
    static constexpr const char* kActiveForSelection = "PawnActiveForSelection";
    static constexpr float kKillStepSeconds = 0.02f;
    static constexpr float kKillStepIntoYardSeconds = 0.3f;

    void SetupPawnData(PawnType pawnType, int pawnId) override;
    void ActivateSelectionAnimation() override;
    void DeactivateSelectionAnimation() override;
    void StopMoveAnimation() override;
    void MoveToCell(const PawnInfo& pawnInfo, std::function<void()> OnMoveComplete) override;
    void StartKillPawn(const PawnInfo& pawnInfo, std::function<void()> OnKillComplete) override;
    void KillComplete() override {}

    bool IsMoving() const { return static_cast<bool>(moveRoutine_); }
    bool IsSelectionShown() const { return selectionShown_; }
    int CurrentIndex() const { return currentIndex; }

    // Easing over 0..1 for a hop and for a step back home.
    std::function<float(float)> moveCurve;
    std::function<float(float)> killCurve;
    // Clip lengths used when the object has no ClipPlayer of its own.
    float hopSeconds = 0.25f;
    float lastHopSeconds = 0.35f;

  protected:
    void Awake() override;

  private:
    Engine::Routine Walk(std::vector<int> cells, std::function<void()> done);
    Engine::Routine WalkBack(std::vector<int> cells, std::function<void()> done);
    Engine::Vector3 PositionOf(int index) const;
    void LeavePrint();

    Engine::ClipPlayer* animation = nullptr;
    Engine::RoutineHandle moveRoutine_;
    Engine::RoutineHandle killRoutine_;
    PawnType _pawnType = PawnType::none;
    int pawnId = 0;
    int currentIndex = 0;
    int targetIndex = 0;
    float maxMoveTime = 1.0f;
    float moveTime = 0.0f;
    Engine::Vector3 startPosition;
    Engine::Vector3 targetPosition;
    bool selectionShown_ = false;
};

}  // namespace Korvell::Games::Ludo
