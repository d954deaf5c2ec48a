#pragma once

#include "engine/physics3d/PhysicsTypes.h"

namespace Korvell::Engine::Physics3D {

class Collider;

// One contact as seen from the collider whose callback receives it.
struct Collision {
    Collider* other = nullptr;  // the collider touched (valid during the callback)
    // Velocity of this collider's body relative to the other's, taken at the start of the
    // step in which the contact began (before the solver separated them), m/s. Its length
    // is the impact speed.
    Vec3 relativeVelocity;
    Vec3 point;   // deepest contact point, world
    Vec3 normal;  // unit contact normal pointing from the other collider towards this one
};

// One hit of a sweep query.
struct CastHit {
    Collider* collider = nullptr;
    float distance = 0.0f;  // distance the swept shape travelled before touching, world units
    Vec3 point;             // contact point, world
    Vec3 normal;            // surface normal of the hit collider at the point, world
};

}  // namespace Korvell::Engine::Physics3D
