#pragma once

#include <functional>

#include "games/ludo/board/PawnType.h"
#include "games/ludo/protocol/PawnInfo.h"

namespace Korvell::Games::Ludo {

// The animation side of a pawn: walking, being captured, the selection pulse. Every
// completion callback runs exactly once, on the main thread, unless the animation is
// stopped (StopMoveAnimation) first.
class IPawnAnimator {
  public:
    virtual ~IPawnAnimator() = default;
    virtual void SetupPawnData(PawnType pawnType, int pawnId) = 0;
    virtual void ActivateSelectionAnimation() = 0;
    virtual void DeactivateSelectionAnimation() = 0;
    virtual void StopMoveAnimation() = 0;
    virtual void MoveToCell(const PawnInfo& pawnInfo, std::function<void()> OnMoveComplete) = 0;
    virtual void StartKillPawn(const PawnInfo& pawnInfo, std::function<void()> OnKillComplete) = 0;
    virtual void KillComplete() = 0;
};

}  // namespace Korvell::Games::Ludo
