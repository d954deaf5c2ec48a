/*
 * Drives the striker piece through a turn: placing it on the aim bar, aiming by drag, launching,
 * pocketing and coming to rest. Update animates it towards targetPos and then reads input; a drag
 * sets strikePower, and the release passes it to Strike, which only reports the shot through the
 * host callbacks. The launch itself happens in SetStriked and ApplyForce. The collider is a
 * trigger while the striker is being placed and solid while it is in play, and the overlap test,
 * the tint and the touch test depend on that.
 */
#include "games/carrom/striker/CarromStriker.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/PhysicsScene2D.h"
#include "engine/physics2d/RigidBody2DComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "games/carrom/board/CarromCoin.h"
#include "games/carrom/board/CarromEffects.h"
#include "games/carrom/board/CarromPocket.h"
#include "games/carrom/striker/PointerArrow.h"
#include "games/carrom/striker/StrikerManager.h"

namespace Korvell::Games::Carrom {

using Common::Debugger::Debug;
using Common::StringExtensions;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Physics2D::QueryTriggers2D;

namespace {

std::string Text(Vector2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buf;
}

}  // namespace

CarromStriker::CarromStriker() : lastDataSyncAt(Engine::Time::realtimeSinceStartup()) {}

void CarromStriker::Awake() {
    sprite_ = GetComponent<Engine::SpriteRenderer>();
    body_ = GetComponent<Engine::Physics2D::RigidBody2DComponent>();
    // A collider assigned beforehand wins; the body's own one is only the fallback.
    if (circleCollider == nullptr && body_ != nullptr) {
        circleCollider = body_->GetCollider();
    }
    // Kept as the reference size, because pocketing shrinks the object and later turns restore it
    // from here.
    originalScale_ = transform().localScale;
    targetPos = transform().position();
}

void CarromStriker::Tint(Engine::Color color) {
    if (sprite_ != nullptr) {
        sprite_->color = color;
    }
}

void CarromStriker::ShowSelection(bool show) {
    if (selectionSprite != nullptr) {
        selectionSprite->SetActive(show);
    }
}

bool CarromStriker::PopupVisible() const { return host.isAnyPopupVisible && host.isAnyPopupVisible(); }

bool CarromStriker::IsLocalActive() const {
    return StringExtensions::IsEqualsIgnoreCase(table.activePlayer, table.localPlayerName);
}

// Side and table must be stored before the move: MoveStrikerOnAimBar picks the baseline from the
// side and checks the table's active player before sending. Clearing the first-hit state starts a
// fresh record for the coming shot.
void CarromStriker::SetPlayerSide(PlayerSide side, const BoardTable& newTable) {
    firstHitCoin_.reset();
    isRailHitFirst = false;
    playerSide = side;
    table = newTable;
    MoveStrikerOnAimBar({0.0f, 0.0f, 0.0f});
    transform().localScale = originalScale_;
    Tint(enabledColor);
}

void CarromStriker::ActivateInput(StrikerManager* manager) {
    _strikerManager = manager;
    strikePower = {};
    isActiveInput = true;
    if (circleCollider != nullptr) {
        // As a trigger the striker can be slid over coins without pushing them, and Update tints
        // it by whether the spot is free.
        circleCollider->SetTrigger(true);
    }
    isStriked = false;
    isPocketed = false;
    if (pointerArrow != nullptr) {
        pointerArrow->SetScale({0, 0});
    }
    transform().localScale = originalScale_;
    Tint(enabledColor);
    ShowSelection(true);
}

// Freezes the body and drops any half-finished drag. It leaves isStriked alone; OnTurnChanged and
// ActivateInput reset that.
void CarromStriker::DeactivateInput() {
    if (body_ != nullptr && body_->Body() != nullptr) {
        body_->Body()->SetKinematic(true);
        body_->Body()->SetVelocity({0, 0});
    }
    strikePower = {};
    isActiveInput = false;
    isDragging = false;
    if (circleCollider != nullptr) {
        circleCollider->SetTrigger(true);
    }
    if (pointerArrow != nullptr) {
        pointerArrow->SetScale({0, 0});
    }
    isPocketed = false;
    ShowSelection(false);
}

void CarromStriker::EnableGlow() { ShowSelection(true); }

void CarromStriker::OnTurnChanged() { isStriked = false; }

void CarromStriker::MoveStrikerOnAimBar(Vector3 pos) {
    const float baseline = playerSide == PlayerSide::Bottom ? bottomPlayerStrikerY : topPlayerStrikerY;
    // Only x and z come from the caller; y is the baseline of the player's side, so the striker
    // can't leave its bar.
    targetPos = {roundTothreeDecimal(pos.x), roundTothreeDecimal(baseline), pos.z};
    isAnimatable = true;
    if (Vector3::Distance(transform().position(), targetPos) > 0.5f && effects != nullptr) {
        effects->Play(CarromClips::STRIKER_MOVED, 1.0f, false);
    }
    // Sends the destination rather than the current position, which is still on its way there.
    SendMoveStrikerDataToServer(targetPos.xy(), {0, 0}, "MoveStrikerOnAimBar");
}

void CarromStriker::MoveStrikerToPosition(Vector3 pos, bool animate) {
    isAnimatable = animate;
    if (circleCollider != nullptr) {
        circleCollider->SetTrigger(true);
    }
    targetPos = {roundTothreeDecimal(pos.x), roundTothreeDecimal(pos.y), pos.z};
    if (!animate) {
        // A direct placement also becomes the last synced position, so a send to nearly the same
        // place is held back until the interval has passed. The distance below is then zero and no
        // sound plays.
        transform().SetPosition(targetPos);
        lastDataSyncAt = Engine::Time::realtimeSinceStartup();
        lastPosSyncAt = targetPos.xy();
    }
    if (Vector3::Distance(transform().position(), targetPos) > 1.0f && effects != nullptr) {
        effects->Play(CarromClips::STRIKER_MOVED, 1.0f, false);
    }
}

void CarromStriker::MoveStrikerToPosition(Vector2 pos, bool animate) {
    MoveStrikerToPosition(Vector3{pos.x, pos.y, 0.0f}, animate);
}

void CarromStriker::SetStrikerAimArrow(Vector2 force) {
    if (pointerArrow != nullptr) {
        pointerArrow->SetScale(force);
    }
    const float length = force.magnitude();
    // The flag makes the sound play once per pull: it sets when the length rises above the
    // threshold and clears only when it falls below. A length exactly on the threshold changes
    // nothing.
    if (catapultSoundPlayed) {
        if (length < strikerCatapultThres) {
            catapultSoundPlayed = false;
        }
    } else if (length > strikerCatapultThres) {
        catapultSoundPlayed = true;
        if (effects != nullptr) {
            effects->Play(CarromClips::CATAPULT, length / maxStrikePower, false);
        }
    }
}

// Tells whether the striker's circle is free of solid colliders. Triggers are ignored, and its own
// collider is removed because it would otherwise block itself once solid. Without a body, scene or
// collider the answer is true.
bool CarromStriker::canStrike() const {
    if (body_ == nullptr || body_->Scene() == nullptr || circleCollider == nullptr) {
        return true;
    }
    auto hits = body_->Scene()->World().OverlapCircle(transform().position().xy(), circleCollider->Radius(),
                                                      QueryTriggers2D::Ignore);
    std::erase(hits, circleCollider);
    return hits.empty();
}

Vector2 CarromStriker::TouchWorld() const {
    const Engine::Camera* camera = Engine::Camera::main();
    const Vector2 screen = Engine::Input::mousePosition();
    if (camera == nullptr) {
        return screen;
    }
    // The depth passed is the camera's distance to the z = 0 plane: a camera at z -10 gives 10.
    // Without a camera the raw screen point is returned.
    return camera->ScreenToWorldPoint({screen.x, screen.y, -camera->transform().position().z}).xy();
}

void CarromStriker::Update() {
    if (isAnimatable) {
        Engine::Transform& t = transform();
        const Vector3 next = Vector3::Lerp(t.position(), targetPos, Engine::Time::deltaTime() * lerpSpeed);
        // Lerp covers a fraction of the gap per frame and would only creep closer, so the striker
        // snaps once both axes are within 0.1. At a fraction of 0.2, a gap of 0.12 shrinks to
        // 0.096 and snaps. Clearing the flag also lets HandleInput work again, in this same frame.
        if (std::abs(next.x - targetPos.x) <= 0.1f && std::abs(next.y - targetPos.y) <= 0.1f) {
            t.SetPosition(targetPos);
            isAnimatable = false;
        } else {
            t.SetPosition(next);
        }
    }
    HandleInput();
    // Limited to the placing phase, so a pocketed striker keeps its pocketed colour and a moving
    // one isn't tinted as blocked.
    if (!isPocketed && circleCollider != nullptr && circleCollider->IsTrigger() && !isStriked) {
        Tint(canStrike() ? enabledColor : disabledColor);
    }
}

void CarromStriker::HandleInput() {
    if (isAnimatable) {
        return;
    }
    if (!canStrike()) {
        if (pointerArrow != nullptr && pointerArrow->gameObject().activeSelf()) {
            pointerArrow->gameObject().SetActive(false);
        }
        return;
    }
    if (!isActiveInput || PopupVisible()) {
        return;
    }
    if (Engine::Input::GetMouseButtonDown(0)) {
        Debug::Log(std::string("isDragging : ") + (isDragging ? "True" : "False") + ".");
        // Triggers must be included, since the striker is itself a trigger while it accepts input.
        // A press starts a drag only if a collider under it belongs to an object with the
        // striker's name.
        const auto found = body_ != nullptr && body_->Scene() != nullptr
                               ? body_->Scene()->World().OverlapPoint(TouchWorld(), QueryTriggers2D::Include)
                               : std::vector<Engine::Physics2D::Collider2D*>{};
        if (found.empty()) {
            isDragging = false;
        } else {
            Debug::Log("HandleInput.");
            for (const auto* c : found) {
                if (c->gameObject != nullptr && c->gameObject->name() == gameObject().name()) {
                    isDragging = true;
                }
            }
        }
    }
    if (Engine::Input::GetMouseButton(0) && isDragging) {
        OnStrikerDrag(TouchWorld());
    }
    if (Engine::Input::GetMouseButtonUp(0) && isDragging) {
        isDragging = false;
        OnStrikerReleased();
    }
}

void CarromStriker::OnStrikerDrag(Vector2 touchWorld) {
    // The power points from the touch to the striker, like a slingshot: with the striker at (0,
    // -2) and the touch at (0, -3) it is (0, 1), so pulling back shoots forward.
    const Vector2 vector = transform().position().xy() - touchWorld;
    strikePower = vector;
    const bool free = canStrike();
    if (!free) {
        strikePower = {};
    }
    const float length = strikePower.magnitude();
    // Too long a pull keeps its direction and is cut to the maximum: (3, 4) with a maximum of 2
    // becomes (1.2, 1.6). Too short a pull counts as none.
    if (length > maxStrikePower) {
        strikePower = strikePower.normalized() * maxStrikePower;
        strikePower = {roundTothreeDecimal(strikePower.x), roundTothreeDecimal(strikePower.y)};
    } else if (length < minStrikePower) {
        strikePower = {};
    }
    SetStrikerAimArrow(strikePower);
    Debug::Log("vector : " + Text(vector) + " || strikePower : " + Text(strikePower) +
               " || canStrike : " + (free ? "True" : "False"));
    SendMoveStrikerDataToServer(targetPos.xy(), strikePower, "OnStrikerDrag");
}

void CarromStriker::OnStrikerReleased() {
    if (effects != nullptr) {
        effects->Stop(CarromClips::CATAPULT);
    }
    if (strikePower.magnitude() < minStrikePower) {
        strikePower = {};
    }
    if (pointerArrow != nullptr) {
        pointerArrow->SetScale(strikePower);
        pointerArrow->DisableArow();
    }
    // A pull that is too weak ends here with input still active, so the player can drag again. The
    // exact comparison works because weak pulls were set to zero above.
    if (strikePower.magnitude() == 0.0f) {
        Debug::LogWarning("Cannot not strike");
        return;
    }
    strikePower = {roundTothreeDecimal(strikePower.x), roundTothreeDecimal(strikePower.y)};
    Strike();
}

void CarromStriker::Strike() {
    Debug::Log("StrikeData] Strike : " + Text(targetPos.xy()) + " -- " + Text(strikePower));
    // An overlap stops the shot only while input is active, leaving the player free to move and
    // try again.
    if (!canStrike() && isActiveInput) {
        return;
    }
    ShowSelection(false);
    // Input closes before the shot is reported, so a second release can't send another one. The
    // body isn't launched here.
    isActiveInput = false;
    if (_strikerManager != nullptr) {
        _strikerManager->SetStrike();
    }
    if (host.sendStrike) {
        host.sendStrike(CoinVector2(targetPos.xy()), CoinVector2(strikePower));
    }
}

// Reports position and force to the host, but only for the active player; otherwise it sends a
// client log entry naming the caller.
void CarromStriker::SendMoveStrikerDataToServer(Vector2 position, Vector2 force, const std::string& caller) {
    if (!IsLocalActive()) {
        if (host.sendClientLog) {
            host.sendClientLog("Active player mismatch.", "[" + caller + "] -> [SendMoveStrikerDataToServer]");
        }
        return;
    }
    const double now = Engine::Time::realtimeSinceStartup();
    // A send is skipped only when it is both soon after the last one and close to its position, so
    // a big move goes out at once. During a drag the position stays the same, so force changes go
    // out at most once per interval and those in between are dropped.
    if (now - lastDataSyncAt < kSyncInterval && Vector2::Distance(position, lastPosSyncAt) < distanceThreshold) {
        return;
    }
    if (host.sendMoveStriker) {
        host.sendMoveStriker(CoinVector2(position), CoinVector2(force));
    }
    lastDataSyncAt = now;
    lastPosSyncAt = position;
}

void CarromStriker::SetStriked(Vector2 pos, Vector2 force) {
    // Any running slide is stopped first, or Update would pull the striker back towards targetPos
    // after the launch.
    isAnimatable = false;
    transform().SetPosition({pos.x, pos.y, transform().position().z});
    strikePower = force;
    if (pointerArrow != nullptr) {
        pointerArrow->DisableArow();
    }
    Tint(enabledColor);
    ApplyForce();
}

void CarromStriker::ApplyForce() {
    Debug::Log("[StrikeData] ApplyForce : X=" + std::to_string(strikePower.x) + " : Y=" + std::to_string(strikePower.y));
    if (circleCollider != nullptr) {
        // Solid from here on, so it collides with coins and rails instead of passing through them.
        circleCollider->SetTrigger(false);
    }
    if (body_ != nullptr && body_->Body() != nullptr) {
        // The object was just placed: the body follows it before it is launched.
        body_->PushPose();
        // The body must be dynamic before it gets its velocity, so that collisions can change its
        // course. A power of (0, 1.5) with a multiplier of 10 gives (0, 15).
        body_->Body()->SetKinematic(false);
        body_->Body()->SetVelocity(strikePower * forceMultipler);
    }
    isStriked = true;
    ShowSelection(false);
}

void CarromStriker::HandlePocketed(const CarromPocket& pocket) {
    const std::string info = gameObject().name() + " : " + std::to_string(pocket.PockectId());
    Debug::Log("aHandlePocketed " + info + " : " + (isPocketed ? "True" : "False"));
    // Repeated pocket contacts end here, so the stop, the slide and the shrinking happen once
    // until isPocketed is reset.
    if (isPocketed) {
        return;
    }
    Debug::Log("bHandlePocketed " + info + " : " + (isPocketed ? "True" : "False"));
    if (body_ != nullptr && body_->Body() != nullptr) {
        // With physics stopped, the slide into the pocket is driven by Update alone.
        body_->Body()->SetKinematic(true);
        body_->Body()->SetVelocity({0, 0});
    }
    isPocketed = true;
    if (circleCollider != nullptr) {
        circleCollider->SetTrigger(true);
    }
    if (pocket.pointPoisition() != nullptr) {
        MoveStrikerToPosition(pocket.pointPoisition()->position(), true);
    }
    // Scaled from the original size, not the current one, so the shrinking can't build up.
    transform().localScale = originalScale_ * kPocketedScale;
    Tint(pocketdColor);
}

// More than a query: once at rest, the collider goes back to being a trigger. A striker without a
// body counts as stopped.
bool CarromStriker::isStoppedMoving() {
    Debug::Log("isStoppedMoving : " + gameObject().name());
    bool stopped = true;
    if (body_ != nullptr && body_->Body() != nullptr) {
        stopped = body_->Body()->IsSleeping() || body_->Body()->Velocity().magnitude() == 0.0f;
    }
    if (stopped && circleCollider != nullptr) {
        circleCollider->SetTrigger(true);
    }
    return stopped;
}

Striker CarromStriker::GetStrikerObj() const {
    Striker s;
    // Uses the actual position, which differs from targetPos after a shot or during a slide.
    s.pos = CoinVector2(transform().position().xy());
    s.isPocketed = isPocketed;
    return s;
}

void CarromStriker::FixedUpdate() {
    // Very slow motion is cut to exactly zero, which the zero test in isStoppedMoving relies on if
    // the body isn't asleep yet.
    if (body_ != nullptr && body_->Body() != nullptr && body_->Body()->Velocity().magnitude() <= kRestSpeed) {
        body_->Body()->SetVelocity({0, 0});
    }
    if (selectionSprite != nullptr && selectionSprite->activeInHierarchy()) {
        selectionSprite->transform().Rotate({0, 0, 1});
    }
}

void CarromStriker::OnCollisionEnter2D(const Engine::Physics2D::Collision2D& collision) {
    // Volume grows with impact speed and is capped at 1: a speed of 4 gives 0.4, and 25 gives 1.
    const float volume = std::min(collision.relativeVelocity.magnitude() / 10.0f, 1.0f);
    if (effects != nullptr) {
        effects->Play(CarromClips::STRIKER_HIT_BOARD, volume, false);
    }
    CarromCoin* coin = collision.other != nullptr && collision.other->gameObject != nullptr
                           ? collision.other->gameObject->GetComponent<CarromCoin>()
                           : nullptr;
    // Anything without a CarromCoin, a missing object included, counts as the rail. A coin is
    // recorded only if nothing else was touched before it, and later coins don't replace it;
    // SetPlayerSide resets both.
    if (coin == nullptr) {
        isRailHitFirst = true;
    } else if (!isRailHitFirst && !firstHitCoin_) {
        firstHitCoin_ = coin;
        Debug::Log("first hit coin " + std::string(CoinTypeName(coin->type)));
    }
}

}  // namespace Korvell::Games::Carrom
