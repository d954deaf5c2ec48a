/*
 * Exercises the 3D world directly, with no scene or game objects around it. Each test builds its
 * own world from small descriptor helpers, hooks callbacks onto the colliders it gets back, then
 * steps or queries and compares what was reported. Tests that advance the world set gravity
 * themselves, to zero unless a floor is there to carry the balls, so positions follow from speed
 * times time. The query tests never step, which means that creating or disabling a collider must
 * show up in queries at once. The last test runs two equal worlds side by side and demands equal
 * results without any tolerance.
 */
#include "engine/physics3d/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Korvell::Engine::Physics3D {
namespace {

// 100 steps make one simulated second; the loop lengths below are chosen from this.
constexpr float kDt = 0.01f;

ColliderDesc Sphere(float radius, std::string name = {}) {
    ColliderDesc d;
    d.shape = ColliderShape::Sphere;
    d.radius = radius;
    d.name = std::move(name);
    return d;
}

// Half extents reach from the centre to each face, so {0.5, 0.5, 0.5} is a cube of side 1.
ColliderDesc Box(Vec3 halfExtents, std::string name = {}) {
    ColliderDesc d;
    d.shape = ColliderShape::Box;
    d.halfExtents = halfExtents;
    d.name = std::move(name);
    return d;
}

BodyDesc BodyAt(Vec3 position) {
    BodyDesc b;
    b.position = position;
    return b;
}

TEST(PhysicsWorldSphereCast, CollectsEverySphereAlongALineNearestFirst) {
    PhysicsWorld world;
    std::vector<Collider*> line;
    for (int i = 0; i < 5; ++i) {
        line.push_back(&world.CreateCollider(Sphere(0.5f, "s" + std::to_string(i)), {2.0f + 2.0f * i, 0, 0}));
    }
    // Off the line: must not be hit.
    world.CreateCollider(Sphere(0.5f, "aside"), {6.0f, 3.0f, 0});

    const auto hits = world.SphereCastAll({0, 0, 0}, 0.25f, {1, 0, 0}, 20.0f);

    ASSERT_EQ(hits.size(), line.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].collider, line[i]) << i;
        // Surface of sphere i is at 1.5 + 2i; the cast sphere's radius is 0.25.
        EXPECT_NEAR(hits[i].distance, 1.25f + 2.0f * i, 0.02f) << i;
        // The normal faces back against the cast, towards where the sphere came from.
        EXPECT_NEAR(hits[i].normal.x, -1.0f, 0.01f) << i;
    }
}

TEST(PhysicsWorldSphereCast, StopsAtMaxDistanceAndCanIgnoreTriggers) {
    PhysicsWorld world;
    auto& near = world.CreateCollider(Sphere(0.5f), {2, 0, 0});
    auto trigger = Sphere(0.5f);
    trigger.isTrigger = true;
    auto& triggerCollider = world.CreateCollider(trigger, {4, 0, 0});
    world.CreateCollider(Sphere(0.5f), {10, 0, 0});

    // The hits lie at 1.25 and 3.25; the third sphere would come at 9.25, past the limit of 5.
    // With no filter given, triggers are reported too.
    auto all = world.SphereCastAll({0, 0, 0}, 0.25f, {1, 0, 0}, 5.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, &near);
    EXPECT_EQ(all[1].collider, &triggerCollider);

    auto solid = world.SphereCastAll({0, 0, 0}, 0.25f, {1, 0, 0}, 5.0f, QueryTriggers::Ignore);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0].collider, &near);
}

TEST(PhysicsWorldSphereCast, ReportsAStartOverlapAtDistanceZeroAndRefusesBadInput) {
    PhysicsWorld world;
    auto& inside = world.CreateCollider(Sphere(0.5f), {0.3f, 0, 0});
    // The centres are 0.3 apart and the radii add up to 0.75, so the cast begins in overlap. The
    // direction has length 2, and the normal expected below is its unit vector reversed.
    auto hits = world.SphereCastAll({0, 0, 0}, 0.25f, {0, 0, 2}, 3.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, &inside);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-6f);

    // All three casts start in overlap with the sphere, so an empty result comes from refusing the
    // input (no direction, no distance, negative radius) and not from missing.
    EXPECT_TRUE(world.SphereCastAll({0, 0, 0}, 0.25f, {0, 0, 0}, 3.0f).empty());
    EXPECT_TRUE(world.SphereCastAll({0, 0, 0}, 0.25f, {1, 0, 0}, 0.0f).empty());
    EXPECT_TRUE(world.SphereCastAll({0, 0, 0}, -1.0f, {1, 0, 0}, 3.0f).empty());
}

TEST(PhysicsWorldOverlap, FindsOverlappingCollidersOfBothShapesInCreationOrder) {
    PhysicsWorld world;
    auto& box = world.CreateCollider(Box({1, 0.1f, 1}), {0, -0.5f, 0});
    world.CreateCollider(Sphere(0.2f), {3, 0, 0});
    auto& ball = world.CreateBody(BodyAt({0.4f, 0, 0}), Sphere(0.2f)).GetCollider();

    // The box's top is at -0.4 and the ball's near side at 0.2, both within 0.5 of the origin; the
    // sphere at x = 3 is far outside.
    auto found = world.OverlapSphere({0, 0, 0}, 0.5f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], &box);
    EXPECT_EQ(found[1], &ball);

    ball.SetEnabled(false);
    found = world.OverlapSphere({0, 0, 0}, 0.5f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &box);
}

// Records events as "receiver<other", so "enter zone<ball" means the zone heard the ball come in.
// The handlers keep pointers to this log and to the collider, so both must stay in place while the
// world steps. Watch replaces whatever enter and exit handlers the collider had.
struct TriggerLog {
    std::vector<std::string> events;
    void Watch(Collider& c) {
        c.onTriggerEnter = [this, &c](Collider& other) {
            events.push_back("enter " + c.Name() + "<" + other.Name());
        };
        c.onTriggerExit = [this, &c](Collider& other) {
            events.push_back("exit " + c.Name() + "<" + other.Name());
        };
    }
};

TEST(PhysicsWorldTrigger, ReportsEnterAndExitOnceOnBothSides) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    auto zoneDesc = Box({0.5f, 0.5f, 0.5f}, "zone");
    zoneDesc.isTrigger = true;
    auto& zone = world.CreateCollider(zoneDesc, {0, 0, 0});
    auto& ball = world.CreateBody(BodyAt({-2, 0, 0}), Sphere(0.2f, "ball"));
    ball.SetVelocity({4, 0, 0});  // crosses the 1-unit zone in 0.35 s

    TriggerLog log;
    log.Watch(zone);
    log.Watch(ball.GetCollider());

    // 1.5 s at speed 4 would take the ball from -2 to 4, well clear of the zone.
    for (int i = 0; i < 150; ++i) {
        world.Step(kDt);
    }
    // The order is part of the check: for enter and for exit alike, the zone hears before the
    // ball.
    const std::vector<std::string> expected = {"enter zone<ball", "enter ball<zone", "exit zone<ball",
                                               "exit ball<zone"};
    EXPECT_EQ(log.events, expected);
    // A trigger never pushes: the ball crossed it at its own speed.
    EXPECT_NEAR(ball.Velocity().x, 4.0f, 1e-4f);
    EXPECT_GT(ball.Position().x, 3.0f);
}

TEST(PhysicsWorldTrigger, ABodyTurnedTriggerPassesThroughAndTurnedBackCollides) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    auto& wall = world.CreateCollider(Box({0.1f, 2, 2}, "wall"), {0, 0, 0});
    auto& ball = world.CreateBody(BodyAt({-1, 0, 0}), Sphere(0.2f, "ball"));
    ball.GetCollider().SetTrigger(true);
    ball.SetVelocity({5, 0, 0});
    int triggerEnters = 0;
    // The trigger flag is on the ball, yet the solid wall is expected to hear the enter as well.
    wall.onTriggerEnter = [&](Collider&) { ++triggerEnters; };
    for (int i = 0; i < 60; ++i) {
        world.Step(kDt);
    }
    EXPECT_EQ(triggerEnters, 1);
    EXPECT_GT(ball.Position().x, 1.0f);

    ball.GetCollider().SetTrigger(false);
    ball.SetVelocity({-5, 0, 0});
    for (int i = 0; i < 60; ++i) {
        world.Step(kDt);
    }
    // The ball comes back from about x = 2 and would reach -1 if nothing stopped it. At 0.05 a
    // step it cannot jump over a wall 0.2 thick.
    EXPECT_GT(ball.Position().x, 0.0f) << "solid again, the wall stops it";
}

TEST(PhysicsWorldContact, BeginReportsImpactSpeedBeforeTheSolverSeparatesTheBodies) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    auto& a = world.CreateBody(BodyAt({-1, 0, 0}), Sphere(0.25f, "a"));
    auto& b = world.CreateBody(BodyAt({1, 0, 0}), Sphere(0.25f, "b"));
    a.SetVelocity({3, 0, 0});
    b.SetVelocity({-1, 0, 0});

    std::vector<Collision> seenByA;
    std::vector<Collision> seenByB;
    a.GetCollider().onCollisionEnter = [&](const Collision& c) { seenByA.push_back(c); };
    b.GetCollider().onCollisionEnter = [&](const Collision& c) { seenByB.push_back(c); };
    for (int i = 0; i < 100; ++i) {
        world.Step(kDt);
    }
    ASSERT_EQ(seenByA.size(), 1u);
    ASSERT_EQ(seenByB.size(), 1u);
    EXPECT_EQ(seenByA[0].other, &b.GetCollider());
    EXPECT_EQ(seenByB[0].other, &a.GetCollider());
    // The receiver's velocity minus the other's: 3 - (-1) = 4 for a, and -1 - 3 = -4 for b.
    EXPECT_NEAR(seenByA[0].relativeVelocity.x, 4.0f, 1e-3f);
    EXPECT_NEAR(seenByB[0].relativeVelocity.x, -4.0f, 1e-3f);
    EXPECT_NEAR(seenByA[0].relativeVelocity.Length(), 4.0f, 1e-3f);
    // Normals point from the other towards the receiver.
    EXPECT_LT(seenByA[0].normal.x, -0.9f);
    EXPECT_GT(seenByB[0].normal.x, 0.9f);
}

TEST(PhysicsWorldContact, AThrowingCallbackDoesNotStopTheOthersOrTheStep) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    auto& a = world.CreateBody(BodyAt({-1, 0, 0}), Sphere(0.25f, "a"));
    auto& b = world.CreateBody(BodyAt({1, 0, 0}), Sphere(0.25f, "b"));
    a.SetVelocity({3, 0, 0});
    a.GetCollider().onCollisionEnter = [](const Collision&) { throw std::runtime_error("boom"); };
    int bEnters = 0;
    b.GetCollider().onCollisionEnter = [&](const Collision&) { ++bEnters; };
    for (int i = 0; i < 100; ++i) {
        // The spheres meet after about half a second, so the throw happens inside one of these
        // steps; the world must swallow it and still call b's handler.
        EXPECT_NO_THROW(world.Step(kDt));
    }
    EXPECT_EQ(bEnters, 1);
}

TEST(PhysicsWorldContact, DestroyingInsideACallbackIsDeferredAndSafe) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    auto& a = world.CreateBody(BodyAt({-1, 0, 0}), Sphere(0.25f, "a"));
    auto& b = world.CreateBody(BodyAt({1, 0, 0}), Sphere(0.25f, "b"));
    a.SetVelocity({3, 0, 0});
    int bEnters = 0;
    // The handler destroys both the other collider and the body it belongs to itself. Both
    // references are still in use here, so removal has to wait until the callback has returned.
    a.GetCollider().onCollisionEnter = [&](const Collision& c) {
        world.Destroy(*c.other);
        world.Destroy(a);
    };
    b.GetCollider().onCollisionEnter = [&](const Collision&) { ++bEnters; };
    for (int i = 0; i < 100; ++i) {
        world.Step(kDt);
    }
    EXPECT_EQ(world.ColliderCount(), 0u);
    // This depends on a being served before b: b is already marked for destruction when its turn
    // comes.
    EXPECT_EQ(bEnters, 0) << "a destroyed collider gets no more callbacks";
}

TEST(PhysicsWorldStep, RefusesNonPositiveOrNonFiniteSteps) {
    PhysicsWorld world;
    auto& ball = world.CreateBody(BodyAt({0, 5, 0}), Sphere(0.25f));
    world.Step(0.0f);
    world.Step(-0.01f);
    // NaN is neither above nor below zero, so a check for "not positive" has to be written to
    // catch it.
    world.Step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(world.StepCount(), 0u);
    // The height must be exactly 5: even one accepted step would have let the ball start to fall.
    EXPECT_EQ(ball.Position().y, 5.0f);
}

// A small rack of balls broken by a fast ball on a box floor with walls.
void BuildRack(PhysicsWorld& world, std::vector<RigidBody*>& balls) {
    world.SetGravity({0, -9.81f, 0});
    // The floor's top is at y = 0, so balls of radius 0.25 placed at y = 0.25 start out resting on
    // it.
    world.CreateCollider(Box({5, 0.5f, 5}, "floor"), {0, -0.5f, 0});
    world.CreateCollider(Box({0.2f, 1, 5}, "wallL"), {-5, 0.5f, 0});
    world.CreateCollider(Box({0.2f, 1, 5}, "wallR"), {5, 0.5f, 0});
    world.CreateCollider(Box({5, 1, 0.2f}, "wallF"), {0, 0.5f, -5});
    world.CreateCollider(Box({5, 1, 0.2f}, "wallB"), {0, 0.5f, 5});
    ColliderDesc ballDesc = Sphere(0.25f);
    ballDesc.material = {0.2f, 0.9f, 0.01f};
    // Rows of 1, 2, 3 and 4 balls form a triangle, each row centred on z = 0: row 2 sits at -0.51,
    // 0 and 0.51. Neighbours in adjacent rows are about 0.509 apart, slightly more than the
    // diameter of 0.5, so no pair starts in overlap and gets pushed apart.
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i <= row; ++i) {
            BodyDesc b = BodyAt({row * 0.44f, 0.25f, (i - row * 0.5f) * 0.51f});
            b.drag = 0.1f;
            balls.push_back(&world.CreateBody(b, ballDesc));
        }
    }
    // The 0.02 offset in z keeps the hit on the first ball from being perfectly central.
    BodyDesc cue = BodyAt({-3, 0.25f, 0.02f});
    cue.collisionDetection = CollisionDetection::Continuous;
    auto& cueBall = world.CreateBody(cue, ballDesc);
    // The impulse acts 0.05 above the ball's centre, so it adds forward spin as well as speed.
    cueBall.AddForceAtPosition({20, 0, 0}, {-3.1f, 0.3f, 0.02f}, ForceMode::Impulse);
    balls.push_back(&cueBall);
}

TEST(PhysicsWorldStep, IdenticalWorldsSteppedAlikeEndIdentical) {
    PhysicsWorld first;
    PhysicsWorld second;
    std::vector<RigidBody*> a;
    std::vector<RigidBody*> b;
    BuildRack(first, a);
    BuildRack(second, b);
    for (int i = 0; i < 300; ++i) {
        first.Step(kDt);
        second.Step(kDt);
    }
    ASSERT_EQ(a.size(), b.size());
    bool anyMoved = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->Position(), b[i]->Position()) << i;
        EXPECT_EQ(a[i]->Rotation(), b[i]->Rotation()) << i;
        EXPECT_EQ(a[i]->Velocity(), b[i]->Velocity()) << i;
        // The rack's last row starts at x = 1.32, so a ball beyond 1.5 shows that something really
        // happened; two idle worlds would match trivially.
        anyMoved = anyMoved || a[i]->Position().x > 1.5f;
    }
    EXPECT_TRUE(anyMoved) << "the break must have scattered the rack";
}

}  // namespace
}  // namespace Korvell::Engine::Physics3D
