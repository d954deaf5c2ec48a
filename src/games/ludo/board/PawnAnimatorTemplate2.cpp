/*
 * Walks a pawn forward or, after a capture, backward through a list of cells, easing each hop over
 * time in rendered frames. BoardIndexProvider supplies the cell list and the positions, which
 * depend on the colour and id given to SetupPawnData, so that call comes first. Walk takes its hop
 * time from the clip being played, while WalkBack uses two fixed step times. Both work on the same
 * position, timing and index fields, and currentIndex advances only when a hop is finished. If a
 * coroutine does not start, the pawn goes directly to its target and the callback still runs.
 */
#include "games/ludo/board/PawnAnimatorTemplate2.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/ClipPlayer.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardSounds.h"
#include "games/ludo/board/PawnPrint.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;
using Engine::Vector3;

// Eases in and out: the slope is zero at both ends. For example t = 0.25 gives 0.0625 * 2.5 =
// 0.156 and t = 0.5 gives 0.5. Input outside 0..1 is clamped.
float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void Complete(const std::function<void()>& done) {
    if (!done) {
        return;
    }
    try {
        done();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("PawnAnimator: completion failed: ") + e.what());
    }
}

}  // namespace

void PawnAnimatorTemplate2::Awake() {
    animation = gameObject().GetComponent<Engine::ClipPlayer>();
    if (!animation) {
        animation = gameObject().AddComponent<Engine::ClipPlayer>();
        animation->AddClip(kIdle, 1.0f, true);
        // The clip length is also the travel time, since Walk reads it back through GetClipLength.
        animation->AddClip(kWhileMove, hopSeconds);
        animation->AddClip(kWhileMoveHighJump, lastHopSeconds);
        animation->AddClip(kActiveForSelection, 0.6f, true);
    }
    if (!moveCurve) {
        moveCurve = SmoothStep;
    }
    if (!killCurve) {
        killCurve = SmoothStep;
    }
}

void PawnAnimatorTemplate2::SetupPawnData(PawnType pawnType, int id) {
    _pawnType = pawnType;
    pawnId = id;
}

void PawnAnimatorTemplate2::ActivateSelectionAnimation() {
    Debug::Log("Selection Animation is Activated");
    if (animation) {
        animation->Play(kActiveForSelection);
    }
    selectionShown_ = true;
}

void PawnAnimatorTemplate2::DeactivateSelectionAnimation() {
    Debug::Log("Selection Animation is Deactivated");
    // Goes to idle only from the selection clip, so that switching the selection off during a hop
    // does not cut the hop's clip short.
    if (animation && animation->IsPlaying(kActiveForSelection)) {
        animation->Play(kIdle);
    }
    selectionShown_ = false;
}

// Stops both routines without running their callbacks. The transform is not moved to a cell, and
// currentIndex keeps the last cell reached.
void PawnAnimatorTemplate2::StopMoveAnimation() {
    if (moveRoutine_) {
        StopRoutine(moveRoutine_);
        moveRoutine_ = {};
    }
    if (killRoutine_) {
        StopRoutine(killRoutine_);
        killRoutine_ = {};
    }
    if (animation) {
        animation->Stop();
        animation->Play(kIdle);
    }
    moveTime = 0.0f;
}

Vector3 PawnAnimatorTemplate2::PositionOf(int index) const {
    return BoardIndexProvider::GetCellPosition(index, _pawnType, pawnId);
}

// Uses the pawn's present position, so the walks call it after placing the pawn on startPosition
// and before the hop moves it.
void PawnAnimatorTemplate2::LeavePrint() {
    Engine::GameObject* print = Engine::GameObject::Create("PawnPrint");
    print->transform().SetPosition(transform().position());
    print->AddComponent<PawnPrint>()->SetPrint(_pawnType);
}

void PawnAnimatorTemplate2::MoveToCell(const PawnInfo& pawnInfo, std::function<void()> OnMoveComplete) {
    transform().localScale = Vector3::one();
    currentIndex = pawnInfo.currentIndex;
    targetIndex = pawnInfo.targetIndex;
    if (moveRoutine_) {
        StopRoutine(moveRoutine_);
        moveRoutine_ = {};
    }
    auto cells = BoardIndexProvider::ForwardWalk(currentIndex, targetIndex, _pawnType);
    moveRoutine_ = StartRoutine(Walk(std::move(cells), OnMoveComplete));
    if (!moveRoutine_) {
        transform().SetPosition(PositionOf(targetIndex));
        currentIndex = targetIndex;
        Complete(OnMoveComplete);
    }
}

Engine::Routine PawnAnimatorTemplate2::Walk(std::vector<int> cells, std::function<void()> done) {
    for (std::size_t hop = 0; hop < cells.size(); ++hop) {
        const int next = cells[hop];
        startPosition = PositionOf(currentIndex);
        targetPosition = PositionOf(next);
        transform().SetPosition(startPosition);
        moveTime = 0.0f;
        LeavePrint();
        co_await Engine::WaitForEndOfFrame{};
        const bool last = hop + 1 == cells.size();
        const char* clip = last ? kWhileMoveHighJump : kWhileMove;
        // The last hop gets the high jump. With the clips added in Awake, three cells take 0.25 +
        // 0.25 + 0.35 = 0.85 s of travel. Without a ClipPlayer the time is 0, the loop below is
        // skipped and the pawn lands on the cell directly.
        maxMoveTime = animation ? animation->GetClipLength(clip) : 0.0f;
        if (animation) {
            animation->Play(clip);
        }
        BoardSounds::Play(BoardSounds::PAWN_MOVE);
        const float d = Vector3::Distance(startPosition, targetPosition);
        while (moveTime < maxMoveTime) {
            const float f = moveCurve(std::min(moveTime / maxMoveTime, 1.0f));
            // Two indices can share a position; the zero direction then avoids a division by zero.
            const Vector3 dir = d > 0.0f ? (targetPosition - startPosition) / d : Vector3::zero();
            transform().SetPosition(startPosition + dir * (f * d));
            char buf[64];
            std::snprintf(buf, sizeof buf, "moveTime : %.3f t :%.3f   ", moveTime, f);
            Debug::LogWarning(buf);
            moveTime += Engine::Time::deltaTime();
            co_await Engine::WaitForNextFrame{};
        }
        transform().SetPosition(targetPosition);
        // Travel time is summed from frame times and can run out before the clip does, so the rest
        // of the clip is awaited before idle replaces it.
        if (animation && animation->IsPlaying(clip)) {
            co_await Engine::WaitWhile{[this, clip] { return animation->IsPlaying(clip); }};
        }
        co_await Engine::WaitForEndOfFrame{};
        if (animation) {
            animation->Play(kIdle);
        }
        currentIndex = next;
    }
    if (currentIndex == BoardIndexProvider::PawnGoalIndex) {
        BoardSounds::Play(BoardSounds::PAWN_HOME);
    }
    // The handle is emptied first, so a callback that starts the next move does not stop this
    // routine while it is still running the callback.
    moveRoutine_ = {};
    Complete(done);
}

void PawnAnimatorTemplate2::StartKillPawn(const PawnInfo& pawnInfo, std::function<void()> OnKillComplete) {
    currentIndex = pawnInfo.currentIndex;
    targetIndex = pawnInfo.targetIndex;
    // The base index is replaced by the pawn's own start index, which gives BackwardWalk and the
    // fallback placement a definite cell to end on.
    if (targetIndex == BoardIndexProvider::PawnBaseIndex) {
        targetIndex = BoardIndexProvider::GetStartIndex(_pawnType, pawnId, true);
    }
    if (killRoutine_) {
        StopRoutine(killRoutine_);
        killRoutine_ = {};
    }
    auto cells = BoardIndexProvider::BackwardWalk(currentIndex, targetIndex, _pawnType, pawnId);
    killRoutine_ = StartRoutine(WalkBack(std::move(cells), OnKillComplete));
    if (!killRoutine_) {
        transform().SetPosition(PositionOf(targetIndex));
        currentIndex = targetIndex;
        Complete(OnKillComplete);
    }
}

Engine::Routine PawnAnimatorTemplate2::WalkBack(std::vector<int> cells, std::function<void()> done) {
    for (const int previous : cells) {
        startPosition = PositionOf(currentIndex);
        targetPosition = PositionOf(previous);
        transform().SetPosition(startPosition);
        moveTime = 0.0f;
        LeavePrint();
        BoardSounds::Play(BoardSounds::PAWN_KILL);
        co_await Engine::WaitForEndOfFrame{};
        // Steps along the track are very short, and the step into the yard is slow enough to be
        // seen. At 60 frames a second a 0.02 s step gets two passes, at 0 and 0.017 s, while a 0.3
        // s step gets about 18. Each step also waits for one end of frame, so a long way back
        // takes longer than the sum of its step times.
        maxMoveTime = previous >= BoardIndexProvider::FirstYardCellIndex ||
                              previous == BoardIndexProvider::PawnBaseIndex
                          ? kKillStepIntoYardSeconds
                          : kKillStepSeconds;
        const float d = Vector3::Distance(startPosition, targetPosition);
        while (moveTime < maxMoveTime) {
            const float f = killCurve(std::min(moveTime / maxMoveTime, 1.0f));
            const Vector3 dir = d > 0.0f ? (targetPosition - startPosition) / d : Vector3::zero();
            transform().SetPosition(startPosition + dir * (f * d));
            moveTime += Engine::Time::deltaTime();
            co_await Engine::WaitForNextFrame{};
        }
        transform().SetPosition(targetPosition);
        if (animation) {
            animation->Play(kIdle);
        }
        currentIndex = previous;
    }
    killRoutine_ = {};
    Complete(done);
}

}  // namespace Korvell::Games::Ludo
