#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace Korvell::Engine::Physics2D {

// Units throughout the layer: world units for lengths (the scene's units; Box2D treats
// them as metres), seconds, degrees for angles, world units per second for velocities,
// degrees per second for angular velocities, and mass in kilograms (forces in kg·units/s²).

enum class ColliderShape2D {
    Circle,  // a disc of `radius` around `offset`
    Edge,    // a two-sided segment from `edgeStart` to `edgeEnd` (rails): it blocks from both sides
};

enum class BodyType2D {
    Dynamic,    // moved by the solver: velocities, forces, contacts
    Kinematic,  // moved only by its velocity or by SetPosition; pushes dynamic bodies, is never pushed
};

// Whether an overlap or point query reports trigger colliders.
enum class QueryTriggers2D { Include, Ignore };

// Surface of one collider. Where two colliders touch, Box2D's own mixing applies:
// friction is sqrt(a · b), bounciness the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;    // Coulomb friction coefficient
    float bounciness = 0.0f;  // restitution, 0 = no bounce, 1 = elastic
};

// Shape and surface of one collider, given when it is created.
struct ColliderDesc2D {
    ColliderShape2D shape = ColliderShape2D::Circle;
    float radius = 0.5f;       // Circle
    Vector2 offset;            // Circle centre in the body's frame
    Vector2 edgeStart;         // Edge ends in the body's frame
    Vector2 edgeEnd{1.0f, 0.0f};
    PhysicsMaterial2D material;
    bool isTrigger = false;  // reports trigger enter/stay/exit, never pushes anything
    std::string name;
};

// A rigid body with exactly one collider.
struct BodyDesc2D {
    BodyType2D type = BodyType2D::Dynamic;
    Vector2 position;
    float angle = 0.0f;  // degrees, counter-clockwise
    Vector2 velocity;
    float mass = 1.0f;          // kg; spread evenly over a circle collider
    float linearDrag = 0.0f;    // Box2D's damping: v ← v / (1 + dt · drag) per step
    float angularDrag = 0.05f;  // the same law for the spin
    bool fixedRotation = false;
    bool continuous = false;  // swept against other moving bodies too (fast strikers)
    bool allowSleep = true;
};

}  // namespace Korvell::Engine::Physics2D
