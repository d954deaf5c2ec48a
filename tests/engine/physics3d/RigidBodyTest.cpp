/*
 * Checks how bodies in a PhysicsWorld answer to forces, contacts, sleep and their own settings,
 * with no game objects involved. Each test builds its own world, creates bodies from a BodyDesc
 * and a ColliderDesc, applies an input and reads the result, as a rule after fixed steps of 0.01
 * s. Expected numbers come from short hand calculations; tolerances cover rounding and the solver,
 * and exact equality is used where nothing may change. Gravity is set to zero where it would blur
 * the measured effect.
 */
#include "engine/physics3d/RigidBody.h"

#include <gtest/gtest.h>

#include "engine/physics3d/PhysicsWorld.h"

namespace Korvell::Engine::Physics3D {
namespace {

constexpr float kDt = 0.01f;

ColliderDesc Sphere(float radius) {
    ColliderDesc d;
    d.radius = radius;
    return d;
}

ColliderDesc Box(Vec3 h) {
    ColliderDesc d;
    d.shape = ColliderShape::Box;
    d.halfExtents = h;
    return d;
}

BodyDesc At(Vec3 p) {
    BodyDesc b;
    b.position = p;
    // Without angular drag, spin can be compared with hand-calculated values such as 20 rad/s.
    b.angularDrag = 0.0f;
    return b;
}

void StepN(PhysicsWorld& world, int steps) {
    for (int i = 0; i < steps; ++i) {
        world.Step(kDt);
    }
}

TEST(RigidBody, KinematicBodyIsNotMovedByContactsButStillReportsThem) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    BodyDesc wallDesc = At({0, 0, 0});
    wallDesc.isKinematic = true;
    auto& wall = world.CreateBody(wallDesc, Box({0.2f, 1, 1}));
    // The wall's face is at x = -0.2 and the ball's radius is 0.3, so they meet when the centre is
    // at -0.5. That is 1.5 units at speed 8, about 0.19 s into the 1 s run.
    BodyDesc ballDesc = At({-2, 0, 0});
    ballDesc.mass = 50.0f;
    auto& ball = world.CreateBody(ballDesc, Sphere(0.3f));
    ball.SetVelocity({8, 0, 0});
    int contacts = 0;
    wall.GetCollider().onCollisionEnter = [&](const Collision&) { ++contacts; };

    StepN(world, 100);

    EXPECT_EQ(wall.Position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(wall.Rotation(), Quat{});
    EXPECT_EQ(wall.Velocity(), Vec3{});
    EXPECT_EQ(contacts, 1);
    // The limit lies 0.1 past the contact position of -0.5, which leaves room for slight
    // penetration.
    EXPECT_LT(ball.Position().x, -0.4f) << "the heavy ball bounced off or stopped at the wall";
}

TEST(RigidBody, KinematicIgnoresForcesAndGravityAndMovesOnlyWhenTeleported) {
    PhysicsWorld world;
    BodyDesc d = At({0, 3, 0});
    d.isKinematic = true;
    auto& body = world.CreateBody(d, Sphere(0.5f));
    body.AddForce({100, 0, 0}, ForceMode::Impulse);
    // Were this velocity used, the body would be at x = 0.5 after the 50 steps.
    body.SetVelocity({1, 0, 0});
    StepN(world, 50);
    EXPECT_EQ(body.Position(), (Vec3{0, 3, 0}));

    body.SetPosition({1, 2, 3});
    StepN(world, 5);
    EXPECT_EQ(body.Position(), (Vec3{1, 2, 3}));

    // Gravity keeps the world's default in this test, so only the direction of the motion is
    // checked, from the teleported height of 2.
    body.SetKinematic(false);
    StepN(world, 10);
    EXPECT_LT(body.Position().y, 2.0f) << "dynamic again, gravity pulls it";
}

TEST(RigidBody, GravityCanBeSwitchedOffPerBody) {
    PhysicsWorld world;
    world.SetGravity({0, -30, 0});
    auto& falling = world.CreateBody(At({0, 10, 0}), Sphere(0.5f));
    BodyDesc floatingDesc = At({3, 10, 0});
    floatingDesc.useGravity = false;
    auto& floating = world.CreateBody(floatingDesc, Sphere(0.5f));
    StepN(world, 50);  // 0.5 s at 30 m/s²
    // 50 steps of 0.01 s at -30 give -15.
    EXPECT_NEAR(falling.Velocity().y, -15.0f, 0.05f);
    EXPECT_EQ(floating.Position().y, 10.0f);

    floating.SetUseGravity(true);
    StepN(world, 10);
    EXPECT_LT(floating.Position().y, 10.0f);
}

TEST(RigidBody, FrozenAxesStayPutUnderImpulses) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    BodyDesc d = At({0, 0, 0});
    d.constraints = Constraints::FreezePositionY | Constraints::FreezeRotation;
    auto& body = world.CreateBody(d, Sphere(0.5f));
    // The impulse pushes along the frozen y axis, and its offset gives a turning impulse on all
    // three axes: (0, 0.5, 0.5) × (2, 3, 0) = (-1.5, 1, -1). Any freeze that failed would
    // therefore show.
    body.AddForceAtPosition({2, 3, 0}, {0, 0.5f, 0.5f}, ForceMode::Impulse);
    StepN(world, 20);
    EXPECT_GT(body.Position().x, 0.1f);
    EXPECT_EQ(body.Position().y, 0.0f);
    EXPECT_EQ(body.AngularVelocity(), Vec3{});
    EXPECT_EQ(body.Rotation(), Quat{});
}

TEST(RigidBody, ImpulseOffCentreAddsSpinAndTorqueImpulseTurnsInPlace) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    auto& struck = world.CreateBody(At({0, 0, 0}), Sphere(0.5f));
    // Struck above the centre along +x: spins about -z... (r × F = (0,0.5,0) × (1,0,0) = (0,0,-0.5)).
    struck.AddForceAtPosition({1, 0, 0}, {0, 0.5f, 0}, ForceMode::Impulse);
    // An impulse changes the velocity inside the call, so this is read without a step.
    EXPECT_NEAR(struck.Velocity().x, 1.0f, 1e-5f);
    EXPECT_LT(struck.AngularVelocity().z, -0.1f);
    EXPECT_NEAR(struck.AngularVelocity().x, 0.0f, 1e-6f);

    auto& spun = world.CreateBody(At({5, 0, 0}), Sphere(0.5f));
    spun.AddTorque({0, 2, 0}, ForceMode::Impulse);
    EXPECT_EQ(spun.Velocity(), Vec3{});
    EXPECT_GT(spun.AngularVelocity().y, 0.1f);
    // Sphere inertia 2/5·m·r² = 0.1: angular impulse 2 gives 20 rad/s.
    EXPECT_NEAR(spun.AngularVelocity().y, 20.0f, 1e-3f);
}

TEST(RigidBody, ForceModesScaleWithMassAsDocumented) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        float expectedVx;  // after one step of 0.01 s, mass 2, input 10
    };
    // In the order listed the expected speeds are 0.05, 0.1, 5 and 10. The first two are spread
    // over time and scale with the step; the last two act at once. Mass 2 halves Force and Impulse
    // and leaves the other two alone.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2.0f * kDt},
                          {ForceMode::Acceleration, 10.0f * kDt},
                          {ForceMode::Impulse, 10.0f / 2.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    float x = 0.0f;
    for (const auto& c : cases) {
        BodyDesc d = At({x, 0, 0});
        d.mass = 2.0f;
        // The spacing, together with the Destroy at the end of the loop, keeps one case from
        // touching the next.
        x += 10.0f;
        auto& body = world.CreateBody(d, Sphere(0.25f));
        body.AddForce({10, 0, 0}, c.mode);
        world.Step(kDt);
        EXPECT_NEAR(body.Velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
        world.Destroy(body);
    }
}

TEST(RigidBody, DragSlowsLinearlyPerStep) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    BodyDesc d = At({0, 0, 0});
    d.drag = 2.0f;
    auto& body = world.CreateBody(d, Sphere(0.25f));
    body.SetVelocity({10, 0, 0});
    world.Step(kDt);
    // This is 9.8. Exponential decay would give about 9.802, and the tolerance is tight enough to
    // tell the two apart.
    EXPECT_NEAR(body.Velocity().x, 10.0f * (1.0f - 2.0f * kDt), 1e-4f);
}

TEST(RigidBody, RestingBodyFallsAsleepAndWakesOnImpulse) {
    PhysicsWorld world;
    world.CreateCollider(Box({5, 0.5f, 5}), {0, -0.5f, 0});
    // The ball starts just touching the floor, so there is no fall or bounce to delay the sleep
    // timer; 400 steps are 4 s.
    auto& ball = world.CreateBody(At({0, 0.25f, 0}), Sphere(0.25f));
    StepN(world, 400);  // Bullet puts a body to sleep after 2 s below the thresholds
    EXPECT_TRUE(ball.IsSleeping());
    ball.AddForce({1, 0, 0}, ForceMode::Impulse);
    // Checked before any step, because the impulse itself has to wake the body.
    EXPECT_FALSE(ball.IsSleeping());
    StepN(world, 10);
    EXPECT_GT(ball.Position().x, 0.05f);

    // The ball is still moving here, so the zero velocity below comes from the Sleep call.
    ball.Sleep();
    EXPECT_TRUE(ball.IsSleeping());
    EXPECT_EQ(ball.Velocity(), Vec3{});
}

TEST(RigidBody, ContinuousDetectionStopsAFastSphereAtAThinWall) {
    // Each call has its own world, so the two detection modes meet the same starting state.
    auto finalX = [](CollisionDetection mode) {
        PhysicsWorld world;
        world.SetGravity({0, 0, 0});
        world.CreateCollider(Box({0.02f, 2, 2}), {0, 0, 0});
        BodyDesc d = At({-2, 0, 0});
        d.collisionDetection = mode;
        auto& ball = world.CreateBody(d, Sphere(0.1f));
        ball.SetVelocity({150, 0, 0});  // 1.5 units per step, far more than the wall is thick
        // The centre goes from -2 to -0.5 and then to 1.0. Ball and wall overlap only within 0.12
        // of x = 0, so no step ends in contact and a check at step ends alone misses the wall.
        StepN(world, 5);
        return ball.Position().x;
    };
    EXPECT_GT(finalX(CollisionDetection::Discrete), 1.0f) << "without sweeping it tunnels through";
    EXPECT_LT(finalX(CollisionDetection::Continuous), 0.0f);
}

TEST(RigidBody, AngularSpeedIsCappedWhenACapIsSet) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    BodyDesc capped = At({0, 0, 0});
    capped.maxAngularVelocity = 7.0f;
    auto& a = world.CreateBody(capped, Sphere(0.5f));
    // This body sets no cap and shows what the impulse does unchecked: 50 / 0.1 inertia = 500
    // rad/s.
    auto& b = world.CreateBody(At({5, 0, 0}), Sphere(0.5f));
    a.AddTorque({0, 50, 0}, ForceMode::Impulse);
    b.AddTorque({0, 50, 0}, ForceMode::Impulse);
    world.Step(kDt);
    EXPECT_NEAR(a.AngularVelocity().Length(), 7.0f, 1e-4f);
    EXPECT_NEAR(b.AngularVelocity().Length(), 500.0f, 0.5f);
}

TEST(RigidBody, MaterialsAverageBouncinessBetweenColliders) {
    auto reboundSpeed = [](float ballBounce, float floorBounce) {
        PhysicsWorld world;
        world.SetGravity({0, 0, 0});
        ColliderDesc floor = Box({5, 0.5f, 5});
        floor.material.bounciness = floorBounce;
        world.CreateCollider(floor, {0, -0.5f, 0});
        ColliderDesc ballDesc = Sphere(0.25f);
        ballDesc.material.bounciness = ballBounce;
        auto& ball = world.CreateBody(At({0, 1, 0}), ballDesc);
        ball.SetVelocity({0, -5, 0});
        // The ball covers the 0.75 units to the floor in about 0.15 s. With no gravity it then
        // keeps its rebound speed for the rest of the 0.6 s.
        StepN(world, 60);
        return ball.Velocity().y;
    };
    EXPECT_NEAR(reboundSpeed(1.0f, 1.0f), 5.0f, 0.3f);
    // The mean of 1 and 0 is 0.5, so 5 becomes 2.5. Multiplying would give 0 and taking the larger
    // would give 5, so this case tells the rules apart.
    EXPECT_NEAR(reboundSpeed(1.0f, 0.0f), 2.5f, 0.3f);
    EXPECT_NEAR(reboundSpeed(0.0f, 0.0f), 0.0f, 0.1f);
}

}  // namespace
}  // namespace Korvell::Engine::Physics3D
