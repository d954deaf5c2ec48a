#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "games/ludo/board/PawnType.h"
#include "games/ludo/protocol/PawnInfo.h"

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Ludo {

class IPawnAnimator;

// One of a player's four tokens on the board. It holds the server's current record for
// the pawn, places itself through BoardIndexProvider and hands every animation to the
// IPawnAnimator on its object or children. The record is shared (the board manager
// recognises the records it handed out). Main thread only.
class Pawn : public Engine::Component {
  public:
    // The local player's colour: decides the layout inside a cell, the draw order and the
    // sprite holder's rotation. Set by the board manager when seats are known.
    static PawnType selfPawnType;

    const PawnInfo& GetPawnInfo() const;
    const std::shared_ptr<PawnInfo>& PawnInfoRecord() const { return pawnInfo; }
    PawnType Colour() const { return GetPawnInfo().pawnType(); }
    int Id() const { return GetPawnInfo().id; }

    void SetPawnSprite(PawnType pawnType);
    void UpdatePawnSprites(std::vector<std::string> sprites);
    void SetPawnInfo(std::shared_ptr<PawnInfo> info);
    void SetPawnInfo(const PawnInfo& info) { SetPawnInfo(std::make_shared<PawnInfo>(info)); }
    void RefreshPawn();
    void ActivateForInput();
    void DeActivateForInput();
    void ShowSprite(bool show);
    bool IsSpriteShown() const;
    void DisablePawn();
    void SetScaleInGoalCell();
    void SetScaleAndPostionInCell(int indexInCellPos, int inCellPawnCount);

    // Walks to the record's target, then captures `killedPawns`; `pawnMovementComplete`
    // runs when the walk ends, `onMoveComplete` once the last captured pawn is home (at
    // once without captures). A record whose current index is already its target, or a
    // pawn that cannot animate (inactive), completes at once.
    void AnimateMove(std::vector<Pawn*> killedPawns, std::function<void()> pawnMovementComplete,
                     std::function<void()> onMoveComplete);
    void AnimateKill(std::function<void()> onKillComplete, bool isLastInKilled);
    // True from the start of a walk (a move or a capture's way back) until it completes.
    bool IsWalking() const { return walking_; }

    IPawnAnimator* Animator() const { return animator; }
    Engine::GameObject* SpriteHolder() const { return spriteHolder; }
    const std::string& CurrentSprite() const { return currentSprite; }
    int SortingOrder() const { return sortingOrder; }

    std::vector<std::string> pawnSprites;  // one per colour, indexed by PawnType
    float cellSize = 0.58f;
    float scaleMultiplierInCell = 0.7f;

  protected:
    void Awake() override;

  private:
    void ApplyDrawOrderAndRotation();

    std::shared_ptr<PawnInfo> pawnInfo;
    IPawnAnimator* animator = nullptr;
    Engine::GameObject* spriteHolder = nullptr;
    std::string currentSprite;
    int sortingOrder = 0;
    bool walking_ = false;
};

}  // namespace Korvell::Games::Ludo
