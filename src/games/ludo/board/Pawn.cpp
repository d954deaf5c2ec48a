/*
 * Shows one pawn on the board according to its PawnInfo record: the record's indices decide where
 * it stands, and an optional animator does the walking, dying and pulsing. A move runs from
 * AnimateMove through the animator to a completion step, which starts the captures and then
 * reports that the move is finished. Without an animator, or while inactive in the scene, a pawn
 * completes its moves and captures at once, so callers still get their callbacks. The local
 * player's colour is shared by all pawns and controls draw order, upright rotation and the layout
 * of crowded cells.
 */
#include "games/ludo/board/Pawn.h"

#include "engine/core/Guard.h"

#include <exception>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardOrientor.h"
#include "games/ludo/board/BoardSounds.h"
#include "games/ludo/board/IPawnAnimator.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;
using Engine::Vector3;

// Stands in when a pawn has no record, so GetPawnInfo can return a reference without callers
// checking for null. It is shared and must stay unmodified.
const PawnInfo& EmptyRecord() {
    static const PawnInfo empty;
    return empty;
}

void RunGuarded(const std::function<void()>& fn, const char* what) {
    if (fn) {
        Engine::Guard::Run(std::string("Pawn: ") + what, fn, &Debug::LogError);
    }
}

}  // namespace

PawnType Pawn::selfPawnType = PawnType::none;

void Pawn::Awake() {
    spriteHolder = gameObject().FindChild("SpriteHolder");
    if (!spriteHolder) {
        spriteHolder = Engine::GameObject::Create("SpriteHolder");
        spriteHolder->SetParent(&gameObject(), false);
    }
    animator = gameObject().GetComponentInChildren<IPawnAnimator>(true);
    if (animator) {
        animator->DeactivateSelectionAnimation();
    }
}

const PawnInfo& Pawn::GetPawnInfo() const {
    return pawnInfo ? *pawnInfo : EmptyRecord();
}

void Pawn::SetPawnSprite(PawnType pawnType) {
    if (pawnType == PawnType::none || !IsPlayable(pawnType)) {
        return;
    }
    // The sprite list is in colour order; if it is too short, the current sprite is kept.
    const auto c = ColourIndex(pawnType);
    if (c < pawnSprites.size()) {
        currentSprite = pawnSprites[c];
    }
    // The id comes from the record, so the record should be set before this call; otherwise the
    // animator gets the empty record's id.
    if (animator) {
        animator->SetupPawnData(pawnType, GetPawnInfo().id);
    }
}

void Pawn::UpdatePawnSprites(std::vector<std::string> sprites) {
    pawnSprites = std::move(sprites);
    const PawnType colour = Colour();
    if (IsPlayable(colour) && ColourIndex(colour) < pawnSprites.size()) {
        currentSprite = pawnSprites[ColourIndex(colour)];
    }
}

void Pawn::SetPawnInfo(std::shared_ptr<PawnInfo> info) {
    pawnInfo = std::move(info);
    if (animator) {
        animator->SetupPawnData(Colour(), GetPawnInfo().id);
    }
}

void Pawn::RefreshPawn() {
    if (!pawnInfo) {
        Debug::LogError("Pawn: pawnInfo cannot be null");
        return;
    }
    // Jumps straight to the current index without walking; colour and id are passed too, because
    // yard places differ for each pawn.
    transform().SetPosition(
        BoardIndexProvider::GetCellPosition(pawnInfo->currentIndex, Colour(), pawnInfo->id));
    if (animator) {
        animator->DeactivateSelectionAnimation();
    }
}

void Pawn::ActivateForInput() {
    if (animator) {
        animator->ActivateSelectionAnimation();
    }
}

void Pawn::DeActivateForInput() {
    if (animator) {
        animator->DeactivateSelectionAnimation();
    }
}

void Pawn::ShowSprite(bool show) {
    if (spriteHolder) {
        spriteHolder->SetActive(show);
    }
}

bool Pawn::IsSpriteShown() const {
    return spriteHolder && spriteHolder->activeSelf();
}

void Pawn::DisablePawn() {
    if (!pawnInfo) {
        pawnInfo = std::make_shared<PawnInfo>();
    }
    // These writes go to the shared record, so other holders of the same PawnInfo see the pawn
    // leave the board as well.
    pawnInfo->currentIndex = BoardIndexProvider::NoPlaceIndex;
    pawnInfo->targetIndex = BoardIndexProvider::NoPlaceIndex;
    pawnInfo->score = 0;
    ShowSprite(false);
}

void Pawn::ApplyDrawOrderAndRotation() {
    // The draw order is derived from the position, so call this after the pawn has been moved, not
    // before.
    sortingOrder = BoardIndexProvider::GetSortingLayerOrderPosition(transform().position(), selfPawnType);
    if (spriteHolder) {
        spriteHolder->transform().localRotation =
            Engine::Quaternion::Euler(0, 0, BoardOrientor::SpriteHolderAngle(selfPawnType));
    }
}

// Changes only scale, draw order and rotation; the caller must already have put the pawn on its
// goal place.
void Pawn::SetScaleInGoalCell() {
    transform().localScale = Vector3{1, 1, 1} * scaleMultiplierInCell;
    ApplyDrawOrderAndRotation();
}

void Pawn::SetScaleAndPostionInCell(int k, int n) {
    // A stopped animation does not run its completion callback, so walking_ has to be cleared here
    // by hand.
    if (animator) {
        animator->StopMoveAnimation();
    }
    walking_ = false;
    const PawnInfo& info = GetPawnInfo();
    const Vector3 c = BoardIndexProvider::GetCellPosition(info.currentIndex, Colour(), info.id);
    const float s = cellSize;
    if (n <= 1) {
        transform().localScale = Vector3::one();
        transform().SetPosition(c);
    } else if (n == 2) {
        transform().localScale = Vector3::one() * scaleMultiplierInCell;
        // Two pawns share the cell diagonally, k = 0 at the lower left and k = 1 at the upper
        // right.
        if (k == 0) {
            transform().SetPosition(c + Vector3{-0.25f * s, -0.25f * s, 0});
        } else if (k == 1) {
            transform().SetPosition(c + Vector3{0.25f * s, 0.25f * s, 0});
        }
    } else {
        transform().localScale = Vector3::one() * scaleMultiplierInCell;
        // Three or more pawns fill two columns, even k on the left. With n = 5 there are 3 rows
        // and a step of 0.25 s, so k = 4 lands at (−0.25 s, −0.25 s). Since n is at least 3, rows
        // is at least 2 and the division below is never by zero; that is why n = 2 has its own
        // branch.
        const int rows = (n + (n % 2)) / 2;
        const float step = 0.5f * s / static_cast<float>(rows - 1);
        float x = (k % 2 == 0) ? -0.25f * s : 0.25f * s;
        float y = 0.25f * s - step * static_cast<float>(k / 2);
        // Red and yellow view the board turned by a quarter, so swapping x and y keeps the two
        // columns side by side on their screens.
        if (selfPawnType == PawnType::red || selfPawnType == PawnType::yellow) {
            std::swap(x, y);
        }
        transform().SetPosition(c + Vector3{x, y, 0});
    }
    ApplyDrawOrderAndRotation();
}

void Pawn::AnimateMove(std::vector<Pawn*> killedPawns, std::function<void()> pawnMovementComplete,
                       std::function<void()> onMoveComplete) {
    auto done = [this, killedPawns = std::move(killedPawns),
                 pawnMovementComplete = std::move(pawnMovementComplete),
                 onMoveComplete = std::move(onMoveComplete)]() {
        walking_ = false;
        const PawnInfo& info = GetPawnInfo();
        Debug::Log(" Pawn: " + std::string(PawnTypeName(Colour())) + " moved to " +
                   std::to_string(info.targetIndex) + " ");
        // Runs before any capture starts, so the caller can settle the moved pawn first.
        RunGuarded(pawnMovementComplete, "pawnMovementComplete");
        std::vector<Pawn*> victims;
        for (Pawn* p : killedPawns) {
            if (p) {
                victims.push_back(p);
            }
        }
        for (std::size_t i = 0; i < victims.size(); ++i) {
            // Each victim receives the same callback, but only the last in the list runs it, so a
            // move with several captures still reports completion once.
            victims[i]->AnimateKill(onMoveComplete, i + 1 == victims.size());
        }
        if (info.isSafe) {
            BoardSounds::Play(BoardSounds::PAWN_SAFE);
        }
        // With victims, the last one reports completion instead; calling it here too would report
        // the move twice.
        if (victims.empty()) {
            RunGuarded(onMoveComplete, "onMoveComplete");
        } else if (animator) {
            animator->KillComplete();
        }
    };
    const PawnInfo& info = GetPawnInfo();
    if (info.currentIndex == info.targetIndex || !animator || !gameObject().activeInHierarchy()) {
        // Nothing to walk (or nothing can walk): the move still completes, so the
        // acknowledgement the server waits for is sent.
        done();
        return;
    }
    // Set before the call, so that an animator finishing immediately can clear the flag without it
    // being set again afterwards.
    walking_ = true;
    animator->MoveToCell(info, std::move(done));
}

void Pawn::AnimateKill(std::function<void()> onKillComplete, bool isLastInKilled) {
    auto finished = [this, onKillComplete = std::move(onKillComplete), isLastInKilled]() {
        walking_ = false;
        Debug::Log(" Pawn: " + std::string(PawnTypeName(Colour())) +
                   " killed isLastInKilled : " + (isLastInKilled ? "True" : "False"));
        if (isLastInKilled) {
            RunGuarded(onKillComplete, "onKillComplete");
        }
    };
    // A victim that cannot animate still finishes, otherwise the capturing pawn's move would never
    // be reported complete.
    if (!animator || !gameObject().activeInHierarchy()) {
        finished();
        return;
    }
    walking_ = true;
    animator->StartKillPawn(GetPawnInfo(), std::move(finished));
}

}  // namespace Korvell::Games::Ludo
