/*
 * Places and pulls the cue stick and draws the predicted shot. RenderAim casts a sphere from the
 * cue ball along GetShootDirection, picks the nearest ball or rail and draws up to three lines:
 * the shot, the cue ball's path after contact and the object ball's path. It also moves the
 * contact circle, stores the aimed ball's id in the table and tells listeners which collider is
 * expected. The stick must be positioned and turned first, since the shot line is read from its
 * transform.
 */
#include "games/pool/cue/CueStick.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/MathConversions.h"
#include "engine/physics3d/PhysicsScene3D.h"
#include "engine/render/LineRenderer.h"
#include "games/pool/cue/CircleLineRenderer.h"
#include "games/pool/cue/CueMath.h"
#include "games/pool/cue/CueTable.h"
#include "games/pool/physics/ColliderOwner.h"
#include "games/pool/physics/PoolBall.h"
#include "games/pool/physics/Raycastable.h"

namespace Korvell::Games::Pool::Gameplay {

using Engine::Vector3;
namespace P3 = Engine::Physics3D;

namespace {

// Ignores case but compares the whole name, so a game type with any extra suffix does not count.
bool IsNineBallTable(const std::string& gameType) {
    std::string lower = gameType;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower == "9ballpool_regular";
}

Vector3 AtDrawHeight(Vector3 p) {
    return {p.x, CueStick::kDrawHeight, p.z};
}

}  // namespace

void CueStick::Start() {
    if (circle) {
        circle->SetRadius(ballRadius);
    }
    if (invalidCircle) {
        invalidCircle->SetRadius(ballRadius);
    }
}

void CueStick::Init(CueTable* cueTable) {
    table = cueTable;
}

// Without aimDirT the shot runs along the stick's local x. Otherwise it runs from aimDirT through
// the stick's origin; height is removed after normalising, so a tilted line gives a vector shorter
// than 1.
Vector3 CueStick::GetShootDirection() const {
    if (aimDirT == nullptr) {
        return transform().right();
    }
    Vector3 d = (transform().position() - aimDirT->position()).normalized();
    d.y = 0.0f;
    return d;
}

void CueStick::SetStickPosition(Vector3 position, bool show) {
    gameObject().SetActive(show);
    transform().SetPosition({position.x, 10.0f, position.z});
}

// Pulls the sprite back along local -x, opposite to the shot; power 0 puts it at its local origin.
void CueStick::PullStick(float power) {
    if (cueSprite) {
        cueSprite->localPosition = Vector3{-1.0f, 0.0f, 0.0f} * (power * cuePullMultiplier);
    }
}

void CueStick::HideAimRender() {
    if (circle) {
        circle->gameObject().SetActive(false);
    }
    if (invalidCircle) {
        invalidCircle->gameObject().SetActive(false);
    }
    for (auto* line : lines) {
        if (line) {
            line->SetEnabled(false);
        }
    }
}

// The index is not checked and must lie within lines; RenderAim uses 0 to 2. World space is set
// because the end points are world positions.
void CueStick::SetLine(int index, bool enabled, Vector3 from, Vector3 to) {
    Engine::LineRenderer* line = lines[static_cast<std::size_t>(index)];
    if (line == nullptr) {
        return;
    }
    line->SetEnabled(enabled);
    line->useWorldSpace = true;
    line->positions = {from, to};
}

void CueStick::ShowCircles(bool legal) {
    if (circle) {
        circle->gameObject().SetActive(legal);
    }
    if (invalidCircle) {
        invalidCircle->gameObject().SetActive(!legal);
    }
}

// The angle at b, seen from above, as a plain difference of two headings. It is not folded to 180,
// so results run from 0 to 360 and callers must handle both halves; three points in a row with b
// in the middle give 180.
float CueStick::AngleBetweenThreePoints(Vector3 a, Vector3 b, Vector3 c) {
    return std::abs(std::atan2(b.x - c.x, b.z - c.z) - std::atan2(b.x - a.x, b.z - a.z)) * 57.29578f;
}

// Nine-ball looks only at the lowest number and ignores the assignment. Elsewhere an assigned type
// must match exactly, and with none assigned every ball but the eight is legal.
bool CueStick::IsCorrectball(const PoolBall& hitBall, BallType assignedBall) const {
    if (table != nullptr && IsNineBallTable(table->gameType)) {
        return hitBall.id == table->lowestNumberedBall;
    }
    if (assignedBall != BallType::None) {
        return hitBall.ballType() == assignedBall;
    }
    return hitBall.ballType() != BallType::Ball8;
}

void CueStick::RenderAim(Vector3 cueBallPos, BallType assignedBall) {
    const Vector3 d = GetShootDirection();
    const Vector3 a = AtDrawHeight(transform().position());
    rayOrigin = cueBallPos;
    rayDirection = d;
    if (lines[0]) {
        lines[0]->SetEnabled(true);
    }
    std::vector<P3::CastHit> hits;
    if (auto* scene = P3::PhysicsScene3D::Current()) {
        hits = scene->SphereCastAll(P3::ToPhysics(cueBallPos), kCastRadius, P3::ToPhysics(d), kCastDistance);
    }
    // The nearest ball other than the cue ball, or rail, on the shot line. A hit that is
    // neither (the cue ball itself, which the cast starts inside, a pocket's trigger) is
    // no target: the contact guarantee would wait for a contact that never comes, or
    // turn a pocket's trigger solid.
    const P3::CastHit* target = nullptr;
    PoolBall* targetBall = nullptr;
    for (const P3::CastHit& hit : hits) {
        // Keeps the nearest hit; on equal distances the first one stays.
        if (!(hit.distance < kCastDistance) || (target != nullptr && !(hit.distance < target->distance))) {
            continue;
        }
        if (ComponentOf<Raycastable>(hit.collider) == nullptr) {
            continue;
        }
        PoolBall* ball = ComponentOf<PoolBall>(hit.collider);
        if (ball != nullptr && ball->IsCue()) {
            continue;
        }
        // Points into hits, which must not change for the rest of the method. A target with a null
        // targetBall is a rail.
        target = &hit;
        targetBall = ball;
    }
    if (target == nullptr) {
        // Nothing to aim at: the line runs on, and the previous target is cleared with
        // its ghost ball and paths.
        SetLine(0, true, a, a + d * 10.0f);
        if (circle) {
            circle->gameObject().SetActive(false);
        }
        if (invalidCircle) {
            invalidCircle->gameObject().SetActive(false);
        }
        SetLine(1, false, {}, {});
        SetLine(2, false, {}, {});
        if (table) {
            table->aimedBallId = 0;
        }
        // A null collider tells listeners that no contact is expected, so they can drop the
        // previous one.
        OnPredictedCollisionUpdated.Invoke(nullptr, cueBallPos);
        return;
    }
    // The cast distance is how far the sphere's centre travels before touching, so this is the cue
    // ball's centre at contact, not the touching point.
    const Vector3 g = AtDrawHeight(cueBallPos + d * target->distance);
    endPosition = g;
    if (circle) {
        circle->transform().SetPosition(g);
    }
    if (invalidCircle) {
        invalidCircle->transform().SetPosition(g);
    }
    SetLine(0, true, a, g);
    OnPredictedCollisionUpdated.Invoke(target->collider, g);
    if (table) {
        table->aimedBallId = targetBall ? targetBall->id : 0;
    }
    if (targetBall == nullptr) {
        ShowCircles(true);
        SetLine(1, false, g, g);
        SetLine(2, false, g, g);
        return;
    }
    const bool legal = IsCorrectball(*targetBall, assignedBall);
    const Vector3 c = AtDrawHeight(targetBall->Position());
    const float theta = AngleBetweenThreePoints(a, g, c);
    // theta is 180 for a full hit and nears 90 for a thin cut. At 180, phi is 90: the sine of 1
    // gives the object ball the full path and the cosine of 0 leaves the cue ball none. At 135,
    // phi is 45 and both get about 0.71 of the length.
    const float phi = (theta - 90.0f) * Engine::Mathf::Deg2Rad;
    const Vector3 v = c - g;
    const Vector3 objectEnd = c + v * 3.0f * std::sin(phi);
    Vector3 cueEnd = g + CueMath::TurnAboutUp(v * 3.0f, 90.0f) * std::cos(phi);
    const float check = AngleBetweenThreePoints(a, g, cueEnd);
    // Below 90 or above 270 the path would lead back towards the stick, so the opposite
    // perpendicular is taken.
    if (check < 90.0f || check > 270.0f) {
        cueEnd = g + CueMath::TurnAboutUp(v * 3.0f, -90.0f) * std::cos(phi);
    }
    ShowCircles(legal);
    // For an illegal ball both paths are switched off, leaving the shot line and the invalid
    // circle.
    SetLine(2, legal, c, objectEnd);
    SetLine(1, legal, g, cueEnd);
}

}  // namespace Korvell::Games::Pool::Gameplay
