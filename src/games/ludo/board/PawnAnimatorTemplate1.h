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

// Hops driven by the fixed (physics) step: each hop moves toward the next cell by at most
// moveCurve(t) world units per step for maxMoveTime seconds, then jumps in place; a
// captured pawn rises and is put straight back on its target. Moves the transform of
// the object it sits on. Main thread only.
class PawnAnimatorTemplate1 : public Engine::Component, public IPawnAnimator {
  public:
    static constexpr const char* kIdle = "PawnIdle";
    static constexpr const char* kJump = "PawnJump";
    static constexpr const char* kScaleInMove = "PawnScaleInMove";
    static constexpr const char* kKill = "PawnKill";
    static constexpr const char* kKiller = "PawnKiller";
    static constexpr const char* kRise = "PawnRise";

    void SetupPawnData(PawnType pawnType, int pawnId) override;
    void ActivateSelectionAnimation() override { selectionShown_ = true; }
    void DeactivateSelectionAnimation() override { selectionShown_ = false; }
    void StopMoveAnimation() override;
    void MoveToCell(const PawnInfo& pawnInfo, std::function<void()> OnMoveComplete) override;
    void StartKillPawn(const PawnInfo& pawnInfo, std::function<void()> OnKillComplete) override;
    void KillComplete() override;

    bool IsSelectionShown() const { return selectionShown_; }

    // Largest distance (world units) a hop may have covered after fraction t of maxMoveTime.
    std::function<float(float)> moveCurve;
    float maxMoveTime = 1.0f;

  protected:
    void Awake() override;

  private:
    Engine::Routine Walk(std::vector<int> cells, std::function<void()> done);
    Engine::Routine Rise(std::function<void()> done);
    Engine::Vector3 PositionOf(int index) const;

    Engine::ClipPlayer* animation = nullptr;
    Engine::RoutineHandle moveRoutine_;
    Engine::RoutineHandle killRoutine_;
    PawnType _pawnType = PawnType::none;
    int pawnId = 0;
    int currentIndex = 0;
    int targetIndex = 0;
    float moveTime = 0.0f;
    Engine::Vector3 startPosition;
    Engine::Vector3 targetPosition;
    bool selectionShown_ = false;
};

}  // namespace Korvell::Games::Ludo
