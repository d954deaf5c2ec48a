// One step of a 16-sphere world (a pool-like rack on a floor, with walls) through
// physics3d and through bare Bullet doing the same work. The ratio of the two
// (Physics3dStep / BareBulletStep) is what the layer costs on top of Bullet; Physics3dStep
// reports it as its "x_bare_bullet" counter.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/physics3d/PhysicsWorld.h"

namespace {

namespace P3 = Korvell::Engine::Physics3D;
constexpr float kStep = 0.01f;
constexpr float kRadius = 0.325f;

struct BallStart {
    P3::Vec3 position;
    P3::Vec3 velocity;
};

// Rows of 1 to 5 balls make 15, and the moving ball is the 16th. Both worlds are filled from this
// list, so they start from the same positions and velocities.
std::vector<BallStart> Rack() {
    std::vector<BallStart> balls;
    for (int row = 0; row < 5; ++row) {
        for (int i = 0; i <= row; ++i) {
            // Centres are 0.66 apart within a row and about 0.659 between touching rows, just over
            // the 0.65 diameter, so no balls overlap at the start. Row 4 runs from z = -1.32 to
            // 1.32.
            balls.push_back({{row * 0.57f, kRadius, (i - row * 0.5f) * 0.66f}, {}});
        }
    }
    // Covers 0.25 per 0.01 s step; the 0.01 offset in z keeps the hit from being exactly central.
    balls.push_back({{-6, kRadius, 0.01f}, {25, 0, 0}});
    return balls;  // 16
}

// Sizes, positions and ball settings are repeated by hand in BareWorld's constructor; change both
// together or the ratio stops comparing the same scene.
void BuildPhysics3d(P3::PhysicsWorld& world) {
    P3::ColliderDesc box;
    box.shape = P3::ColliderShape::Box;
    // Centred at y = -0.5 with half height 0.5, so the floor's top is at y = 0 and balls at y =
    // kRadius start resting on it.
    box.halfExtents = {10, 0.5f, 5};
    world.CreateCollider(box, {0, -0.5f, 0});
    box.halfExtents = {0.3f, 1, 5};
    world.CreateCollider(box, {-10, 0.5f, 0});
    world.CreateCollider(box, {10, 0.5f, 0});
    box.halfExtents = {10, 1, 0.3f};
    world.CreateCollider(box, {0, 0.5f, -5});
    world.CreateCollider(box, {0, 0.5f, 5});
    P3::ColliderDesc ball;
    ball.radius = kRadius;
    ball.material = {0.2f, 0.9f, 0.0f};
    for (const auto& start : Rack()) {
        P3::BodyDesc body;
        body.position = start.position;
        body.collisionDetection = P3::CollisionDetection::Continuous;
        body.sleepLinearThreshold = 0.0f;
        body.sleepAngularThreshold = 0.0f;
        auto& rb = world.CreateBody(body, ball);
        rb.SetVelocity(start.velocity);
        rb.GetCollider().onCollisionEnter = [](const P3::Collision& c) { benchmark::DoNotOptimize(c.point); };
    }
}

struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // Mass 0 is how Bullet marks a static body, and its inertia stays zero. With no motion state
    // (nullptr), the start transform in info sets the pose.
    btRigidBody* Add(btCollisionShape* shape, float mass, btVector3 at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    BareWorld() {
        world.setGravity({0, -9.81f, 0});
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(10, 0.5f, 5)));
        Add(shapes.back().get(), 0, {0, -0.5f, 0});
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.3f, 1, 5)));
        Add(shapes.back().get(), 0, {-10, 0.5f, 0});
        Add(shapes.back().get(), 0, {10, 0.5f, 0});
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(10, 1, 0.3f)));
        Add(shapes.back().get(), 0, {0, 0.5f, -5});
        Add(shapes.back().get(), 0, {0, 0.5f, 5});
        // One sphere shape serves all 16 balls, as one box serves each pair of walls; Bullet
        // bodies may share a shape.
        shapes.push_back(std::make_unique<btSphereShape>(kRadius));
        for (const auto& start : Rack()) {
            auto* b = Add(shapes.back().get(), 1, {start.position.x, start.position.y, start.position.z});
            b->setLinearVelocity({start.velocity.x, start.velocity.y, start.velocity.z});
            b->setFriction(0.2f);
            b->setRestitution(0.9f);
            // Bullet sweeps a ball only when it moves more than this in a step: 0.1625, or about
            // 16 units per second at kStep. The opening shot at 25 is above it.
            b->setCcdMotionThreshold(kRadius * 0.5f);
            b->setCcdSweptSphereRadius(kRadius * 0.9f);
            // No speed is below zero, so balls never fall asleep and late steps keep solving all
            // of them; the physics3d bodies get the same zero thresholds.
            b->setSleepingThresholds(0, 0);
        }
    }
};

// Both worlds are rebuilt every 400 steps so the measured steps cover the break,
// the scattering and the rolling, not only a world at rest.
constexpr int kStepsPerWorld = 400;

// Nanoseconds per step over the first kStepsPerWorld steps of a fresh world (built
// outside the clock), the best of a few rounds.
template <class World, class StepOnce>
double NanosPerStep(StepOnce stepOnce) {
    double best = 1e300;
    // The minimum of five rounds drops those slowed by other activity on the machine. Each round
    // replays the same steps on a new world: 400 steps in 2,000,000 ns count as 5000 ns.
    for (int round = 0; round < 5; ++round) {
        auto world = std::make_unique<World>();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kStepsPerWorld; ++i) {
            stepOnce(*world);
        }
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / kStepsPerWorld);
    }
    return best;
}

// NanosPerStep creates its world without arguments, so this wrapper fills the scene on
// construction, as BareWorld does itself.
struct Physics3dWorld {
    Physics3dWorld() { BuildPhysics3d(world); }
    P3::PhysicsWorld world;
};

void Physics3dStep(benchmark::State& state) {
    auto world = std::make_unique<P3::PhysicsWorld>();
    BuildPhysics3d(*world);
    int steps = 0;
    for (auto _ : state) {
        world->Step(kStep);
        // After 400 steps, 4 simulated seconds, the balls are racked again with the timer paused,
        // so rebuilding is not charged to the step.
        if (++steps == kStepsPerWorld) {
            state.PauseTiming();
            world = std::make_unique<P3::PhysicsWorld>();
            BuildPhysics3d(*world);
            steps = 0;
            state.ResumeTiming();
        }
    }
    // Runs after the timed loop, so it does not add to the reported step time. Both sides are
    // measured here in the same way, and the counter does not depend on BareBulletStep being run.
    const double layer = NanosPerStep<Physics3dWorld>([](Physics3dWorld& w) { w.world.Step(kStep); });
    // With 0 as the maximum of substeps Bullet advances by exactly the time passed in, one step
    // per call, instead of collecting time for fixed substeps.
    const double bare = NanosPerStep<BareWorld>([](BareWorld& w) { w.world.stepSimulation(kStep, 0, kStep); });
    state.counters["x_bare_bullet"] = layer / bare;
}
BENCHMARK(Physics3dStep);

void BareBulletStep(benchmark::State& state) {
    auto world = std::make_unique<BareWorld>();
    int steps = 0;
    for (auto _ : state) {
        world->world.stepSimulation(kStep, 0, kStep);
        if (++steps == kStepsPerWorld) {
            state.PauseTiming();
            world = std::make_unique<BareWorld>();
            steps = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BareBulletStep);

// The world is never stepped, so each cast meets the same rack. Sweeping from x = -8 to 8 along z
// = 0, the sphere's path crosses the lone ball and seven of the rack: those whose centres are less
// than 0.65 from the line. It ends short of the far wall.
void SphereCastAllAcross16Balls(benchmark::State& state) {
    P3::PhysicsWorld world;
    BuildPhysics3d(world);
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.SphereCastAll({-8, kRadius, 0}, kRadius, {1, 0, 0}, 16.0f));
    }
}
BENCHMARK(SphereCastAllAcross16Balls);

}  // namespace

BENCHMARK_MAIN();
