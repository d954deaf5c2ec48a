#pragma once

#include "engine/math/Vector2.h"

namespace Korvell::Engine::Physics2D {

class Collider2D;

// A contact that began, as seen by the collider whose callback receives it.
struct Collision2D {
    Collider2D* other = nullptr;  // the collider touched (valid during the callback)
    // This body's velocity minus the other's, both taken at the start of the step in which
    // the contact began (before the solver separated them), units/s. Its length is the
    // impact speed; a static collider counts as still.
    Vector2 relativeVelocity;
    Vector2 point;   // a contact point, world
    Vector2 normal;  // unit normal pointing from the other collider towards this one
};

// One point of a current contact (Collider2D::GetContacts).
struct ContactPoint2D {
    Collider2D* other = nullptr;
    Vector2 point;   // world
    Vector2 normal;  // unit normal pointing from the other collider towards this one
};

}  // namespace Korvell::Engine::Physics2D
