/*
 * Moves a pawn cell by cell in fixed steps and puts a captured pawn straight back on its target.
 * MoveToCell and StartKillPawn copy the indices from the record, start the Walk or Rise coroutine
 * and keep its handle, so that a new call can stop the one before. SetupPawnData has to come
 * first, because cell positions depend on the colour and pawn id. If a coroutine does not start,
 * the pawn is placed on its target and the callback runs at once.
 */
#include "games/ludo/board/PawnAnimatorTemplate1.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/ClipPlayer.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/PawnPrint.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;
using Engine::Vector3;

// An empty callback is allowed. Exceptions derived from std::exception are logged here instead of
// escaping into the coroutine or the caller; other thrown types still pass through.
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

void PawnAnimatorTemplate1::Awake() {
    animation = gameObject().GetComponent<Engine::ClipPlayer>();
    if (!animation) {
        animation = gameObject().AddComponent<Engine::ClipPlayer>();
        animation->AddClip(kIdle, 1.0f, true);
        animation->AddClip(kJump, 0.1f);
        animation->AddClip(kScaleInMove, 0.2f);
        animation->AddClip(kKill, 0.3f);
        animation->AddClip(kKiller, 0.3f);
        animation->AddClip(kRise, 0.3f);
    }
    if (!moveCurve) {
        // Covers a whole cell (0.58) well before the hop's time is up.
        moveCurve = [](float t) { return 2.0f * t; };
    }
}

void PawnAnimatorTemplate1::SetupPawnData(PawnType pawnType, int id) {
    _pawnType = pawnType;
    pawnId = id;
}

Vector3 PawnAnimatorTemplate1::PositionOf(int index) const {
    return BoardIndexProvider::GetCellPosition(index, _pawnType, pawnId);
}

// Ends a walk where it stands, without running its completion callback, and returns to the idle
// clip.
void PawnAnimatorTemplate1::StopMoveAnimation() {
    if (moveRoutine_) {
        StopRoutine(moveRoutine_);
        moveRoutine_ = {};
    }
    if (animation) {
        animation->Stop();
        animation->Play(kIdle);
    }
    moveTime = 0.0f;
}

void PawnAnimatorTemplate1::MoveToCell(const PawnInfo& pawnInfo, std::function<void()> OnMoveComplete) {
    transform().localScale = Vector3::one();
    currentIndex = pawnInfo.currentIndex;
    targetIndex = pawnInfo.targetIndex;
    if (moveRoutine_) {
        StopRoutine(moveRoutine_);
        moveRoutine_ = {};
    }
    moveRoutine_ = StartRoutine(
        Walk(BoardIndexProvider::ForwardWalk(currentIndex, targetIndex, _pawnType), OnMoveComplete));
    if (!moveRoutine_) {
        transform().SetPosition(PositionOf(targetIndex));
        currentIndex = targetIndex;
        Complete(OnMoveComplete);
    }
}

// Cells and callback are taken by value because the coroutine needs its own copies while it is
// suspended, after MoveToCell has returned.
Engine::Routine PawnAnimatorTemplate1::Walk(std::vector<int> cells, std::function<void()> done) {
    for (const int next : cells) {
        startPosition = PositionOf(currentIndex);
        targetPosition = PositionOf(next);
        transform().SetPosition(startPosition);
        moveTime = 0.0f;
        Engine::GameObject* print = Engine::GameObject::Create("PawnPrint");
        print->transform().SetPosition(startPosition);
        print->AddComponent<PawnPrint>()->SetPrint(_pawnType);
        if (animation) {
            animation->Play(kScaleInMove);
        }
        while (moveTime < maxMoveTime) {
            const float t = std::min(moveTime / maxMoveTime, 1.0f);
            // The distance is measured from startPosition, not from the last position, so
            // moveCurve gives the total covered so far. With the default curve and a 0.58 cell, t
            // = 0.1 gives 0.2 units; from t = 0.29 the pawn waits on the target until maxMoveTime
            // is up.
            transform().SetPosition(Vector3::MoveTowards(startPosition, targetPosition, moveCurve(t)));
            char buf[64];
            std::snprintf(buf, sizeof buf, "moveTime : %.3f t :%.3f   ", moveTime, t);
            Debug::LogWarning(buf);
            moveTime += Engine::Time::fixedDeltaTime();
            co_await Engine::WaitForFixedUpdate{};
        }
        transform().SetPosition(targetPosition);
        if (animation) {
            animation->Play(kJump);
            co_await Engine::WaitWhile{[this] { return animation->IsPlaying(kJump); }};
        }
        co_await Engine::WaitForEndOfFrame{};
        if (animation) {
            animation->Play(kIdle);
        }
        currentIndex = next;
    }
    // Cleared before the callback, so that a callback starting another move does not find this
    // finishing walk and stop it.
    moveRoutine_ = {};
    Complete(done);
}

void PawnAnimatorTemplate1::StartKillPawn(const PawnInfo& pawnInfo, std::function<void()> OnKillComplete) {
    currentIndex = pawnInfo.currentIndex;
    targetIndex = pawnInfo.targetIndex;
    if (killRoutine_) {
        StopRoutine(killRoutine_);
        killRoutine_ = {};
    }
    killRoutine_ = StartRoutine(Rise(OnKillComplete));
    if (!killRoutine_) {
        transform().SetPosition(PositionOf(targetIndex));
        currentIndex = targetIndex;
        Complete(OnKillComplete);
    }
}

Engine::Routine PawnAnimatorTemplate1::Rise(std::function<void()> done) {
    targetPosition = PositionOf(targetIndex);
    if (animation) {
        animation->Play(kRise);
    }
    // The pawn is on its target as soon as the rise clip starts; the wait below only holds back
    // the callback until the clip ends.
    transform().SetPosition(targetPosition);
    if (animation) {
        co_await Engine::WaitWhile{[this] { return animation->IsPlaying(kRise); }};
    }
    currentIndex = targetIndex;
    co_await Engine::WaitForEndOfFrame{};
    killRoutine_ = {};
    Complete(done);
}

void PawnAnimatorTemplate1::KillComplete() {
    if (animation) {
        animation->Play(kKiller);
    }
}

}  // namespace Korvell::Games::Ludo
