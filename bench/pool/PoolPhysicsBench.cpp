// The Pool table's physics: a full break simulated to rest (steps, wall time, and how
// much faster than the shot takes on a device, where each step is one 0.02 s tick), and
// one step of the 16-ball table against bare Bullet stepping the same bodies with the
// same settings from the same state (ratio counter: table step / bare step).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "engine/physics3d/RigidBody.h"
#include "engine/physics3d/RigidBodyComponent.h"
#include "games/pool/physics/CueBall.h"
#include "games/pool/physics/BallStoppingTrigger.h"
#include "games/pool/physics/BallsAcceleratingTrigger.h"
#include "games/pool/physics/CustomPhysicsSimulator.h"
#include "games/pool/physics/PoolBall.h"
#include "games/pool/scene/PoolTableLayout.h"
#include "games/pool/scene/PoolTableScene.h"

namespace {

namespace Pool = Korvell::Games::Pool;
using Clock = std::chrono::steady_clock;

struct Table {
    Pool::PoolTableObjects objects;
    std::vector<Pool::Gameplay::PoolBall*> balls;

    Table() {
        Korvell::Engine::Engine::Instance().Reset();
        objects = Pool::PoolTableScene::Build();
        balls = Pool::PoolTableScene::StartVariant(objects, "classic_regular");
        for (int i = 0; i < 5; ++i) {
            Korvell::Engine::Engine::Instance().Tick(Pool::CustomPhysicsSimulator::kTickSeconds);
        }
        for (auto* b : balls) {
            b->SetForStrike();
        }
        objects.cueBall->SetForStrike();
        objects.cueBall->ApplyForce(objects.cueBall->Position(), {50, 0, 0.3f}, {});
    }
    bool AtRest() {
        if (!objects.cueBall->IsStoppedMoving()) {
            return false;
        }
        for (auto* b : balls) {
            if (!b->IsPocketed() && !b->IsStoppedMoving()) {
                return false;
            }
        }
        return true;
    }
};

void BreakToRest(benchmark::State& state) {
    double wall = 0.0;
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Table>();
        const int start = table->objects.simulator->Steps();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        for (int i = 0; i < 5000 && !table->AtRest(); ++i) {
            table->objects.simulator->Tick();
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        steps += table->objects.simulator->Steps() - start;
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["steps"] = static_cast<double>(steps) / runs;
    state.counters["wall_ms"] = wall / runs * 1000.0;
    // On a device each step is one 0.02 s tick; the simulated time is half of that.
    state.counters["x_realtime"] = static_cast<double>(steps) * 0.02 / wall;
    state.counters["x_simtime"] = static_cast<double>(steps) * 0.01 / wall;
}
BENCHMARK(BreakToRest)->Unit(benchmark::kMillisecond);

// The same table on bare Bullet, built as the physics3d layer builds it: every collider
// of the layout in the table's creation order (which is the order ResetCaches re-inserts
// them in before the shot), the rack channel's two triggers where the table put them,
// the same materials averaged by a contact-added callback on every object (rolling
// friction included, so the solver gets the same rolling-friction rows), triggers as
// no-contact-response objects, the balls' sleep thresholds, CCD and drag (as Bullet
// damping of the same per-step factor), 20 solver iterations, and the balls where the
// table's break starts them with the cue ball's impulse.
//
// Left to itself the bare world soon plays a different shot: nothing holds its balls
// in the bed's height band, damps or stops them, or takes a pocketed ball down the rack
// channel, so after a few dozen steps it has fewer contacts to solve than the table
// (about a fifth fewer contact points from step 40 on) and the ratio would charge Bullet's
// own extra work on the table to our layers. So before each step, off the clock, Mirror
// gives every bare ball the table ball's state (pose, velocities, awake or asleep,
// trigger, material, drag, frozen axes, the fall and rack pushes the table asks for each
// tick) and the rack triggers their poses: both worlds then step the same contacts.
bool BareAverageMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                          const btCollisionObjectWrapper* b, int, int) {
    const btCollisionObject* objA = a->getCollisionObject();
    const btCollisionObject* objB = b->getCollisionObject();
    cp.m_combinedFriction = (objA->getFriction() + objB->getFriction()) * 0.5f;
    cp.m_combinedRestitution = (objA->getRestitution() + objB->getRestitution()) * 0.5f;
    cp.m_combinedRollingFriction = (objA->getRollingFriction() + objB->getRollingFriction()) * 0.5f;
    return true;
}

struct BareMaterial {
    float friction, restitution, rolling;
};
// As PoolTableScene gives them (a trigger and the holder keep the default material).
constexpr BareMaterial kBareBall{0.2f, 0.9f, 0.005f};
constexpr BareMaterial kBareBed{0.2f, 0.0f, 0.005f};
constexpr BareMaterial kBareRail{0.2f, 0.8f, 0.0f};
constexpr BareMaterial kBareRack{0.0f, 0.0f, 0.0f};
constexpr BareMaterial kBareDefault{0.6f, 0.0f, 0.0f};

// Bullet's damping multiplies the velocity by (1 - d)^dt; the layer's drag by 1 - drag·dt.
float BareDamping(float drag, float dt) {
    return 1.0f - std::pow(1.0f - drag * dt, 1.0f / dt);
}

struct BareTable {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, float mass, const btTransform& at,
                     const BareMaterial& material, bool trigger) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = at;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        shapes.push_back(std::move(shape));
        btRigidBody* b = bodies.back().get();
        int flags = b->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        b->setCollisionFlags(flags);
        b->setFriction(material.friction);
        b->setRestitution(material.restitution);
        b->setRollingFriction(material.rolling);
        world.addRigidBody(b);
        return b;
    }
    void AddBox(Korvell::Engine::Vector3 center, Korvell::Engine::Vector3 half, const BareMaterial& material,
                bool trigger = false, btQuaternion rotation = btQuaternion::getIdentity()) {
        Add(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)), 0,
            btTransform(rotation, {center.x, center.y, center.z}), material, trigger);
    }
    void AddTrigger(const Korvell::Engine::Physics3D::Collider& c) {
        const auto p = c.Position();
        const auto q = c.Rotation();
        AddBox({p.x, p.y, p.z}, {c.HalfExtents().x, c.HalfExtents().y, c.HalfExtents().z}, kBareDefault, true,
               btQuaternion(q.x, q.y, q.z, q.w));
    }
    void AddBall(const Pool::Gameplay::PoolBall& ball) {
        const auto& c = *ball.BallCollider();
        const auto p = c.Position();
        const auto q = c.Rotation();
        auto* b = Add(std::make_unique<btSphereShape>(L::kBallRadius), 1,
                      btTransform(btQuaternion(q.x, q.y, q.z, q.w), {p.x, p.y, p.z}), kBareBall, false);
        b->setDamping(BareDamping(0.45f, kStep), BareDamping(0.6f, kStep));
        b->setCcdMotionThreshold(L::kBallRadius * 0.5f);
        b->setCcdSweptSphereRadius(L::kBallRadius * 0.9f);
        const float sleep = Korvell::Engine::Physics3D::PhysicsWorld::SleepSpeedForEnergy(
            Pool::CustomPhysicsSimulator::kSleepThreshold);
        b->setSleepingThresholds(sleep, sleep);
        cue = b;
        mirroredBalls.push_back({&ball, b});
    }
    void MirrorPose(const Korvell::Engine::Physics3D::Collider& from, btRigidBody& to) {
        const auto p = from.Position();
        const auto q = from.Rotation();
        const btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), {p.x, p.y, p.z});
        to.setWorldTransform(pose);
        to.setInterpolationWorldTransform(pose);
    }

    using L = Pool::PoolTableLayout;
    static constexpr float kStep = 0.01f;
    btRigidBody* cue = nullptr;
    struct MirroredBall {
        const Pool::Gameplay::PoolBall* ball;
        btRigidBody* body;
    };
    std::vector<MirroredBall> mirroredBalls;
    std::vector<std::pair<const Korvell::Engine::Physics3D::Collider*, btRigidBody*>> mirroredTriggers;
    const Pool::Gameplay::BallsAcceleratingTrigger* rack = nullptr;

    // The table's state at the end of its tick, which is where its next step starts from.
    void Mirror() {
        namespace P3 = Korvell::Engine::Physics3D;
        for (auto& [collider, body] : mirroredTriggers) {
            MirrorPose(*collider, *body);
        }
        for (const auto& [ball, body] : mirroredBalls) {
            const P3::Collider& c = *ball->BallCollider();
            const P3::RigidBody& rb = *ball->Body();
            MirrorPose(c, *body);
            const auto v = rb.Velocity();
            const auto w = rb.AngularVelocity();
            body->setLinearVelocity({v.x, v.y, v.z});
            body->setAngularVelocity({w.x, w.y, w.z});
            int flags = body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
            body->setCollisionFlags(c.IsTrigger() ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
            body->setFriction(c.Material().friction);
            body->setRestitution(c.Material().bounciness);
            body->setRollingFriction(c.Material().rollingFriction);
            body->setDamping(BareDamping(rb.Drag(), kStep), BareDamping(rb.AngularDrag(), kStep));
            const auto k = rb.GetConstraints();
            auto free = [k](P3::Constraints axis) { return P3::HasConstraint(k, axis) ? 0.0f : 1.0f; };
            body->setLinearFactor({free(P3::Constraints::FreezePositionX), free(P3::Constraints::FreezePositionY),
                                   free(P3::Constraints::FreezePositionZ)});
            body->setAngularFactor({free(P3::Constraints::FreezeRotationX), free(P3::Constraints::FreezeRotationY),
                                    free(P3::Constraints::FreezeRotationZ)});
            // The table wakes a slow ball every tick it damps it (and a moved ball wakes).
            if (rb.IsSleeping()) {
                body->forceActivationState(ISLAND_SLEEPING);
            } else {
                body->activate(true);
            }
            // Forces the table asked for during its tick act in its next step: a falling
            // ball's pull and the rack channel's push. (The one-off pull at a pocket's
            // mouth is asked for inside the step and is not seen here.)
            btVector3 force(0, 0, 0);
            if (ball->pocketTriggered) {
                force += btVector3(0, -120.0f, 0);
            }
            if (rack && std::find(rack->BallstoMove.begin(), rack->BallstoMove.end(), ball) != rack->BallstoMove.end()) {
                force += btVector3(0, 0, Pool::Gameplay::BallsAcceleratingTrigger::kPush);
            }
            body->clearForces();
            body->applyCentralForce(force * rb.Mass());
        }
    }

    // The table is the one whose break this world repeats: the rack triggers and the
    // balls' start poses are read from it, everything else comes from the layout.
    explicit BareTable(const Pool::PoolTableObjects& table, const std::vector<Pool::Gameplay::PoolBall*>& balls) {
        gContactAddedCallback = &BareAverageMaterials;
        world.setGravity({0, -9.81f, 0});
        world.getSolverInfo().m_numIterations = Pool::CustomPhysicsSimulator::kSolverIterations;
        for (const auto& b : L::BedPieces()) AddBox(b.center, b.halfExtents, kBareBed);
        for (const auto& b : L::Rails()) AddBox(b.center, b.halfExtents, kBareRail);
        for (const auto& p : L::Pockets()) {
            AddBox(p.deepCenter, p.deepHalfExtents, kBareDefault, true);
            AddBox(p.mouth, p.mouthHalfExtents, kBareDefault, true);
        }
        for (const auto& b : L::PocketWalls()) AddBox(b.center, b.halfExtents, kBareBed);
        for (const auto& b : L::ChannelWalls()) AddBox(b.center, b.halfExtents, kBareRack);
        const auto& stopping =
            *table.ballStoppingTrigger->GetComponent<Korvell::Engine::Physics3D::RigidBodyComponent>()->GetCollider();
        const auto& accelerating =
            *table.ballsAcceleratingTrigger->GetComponent<Korvell::Engine::Physics3D::RigidBodyComponent>()->GetCollider();
        AddTrigger(stopping);
        mirroredTriggers.push_back({&stopping, bodies.back().get()});
        AddTrigger(accelerating);
        mirroredTriggers.push_back({&accelerating, bodies.back().get()});
        rack = table.ballsAcceleratingTrigger;
        AddBox(L::Holder().center, L::Holder().halfExtents, kBareDefault);
        for (const auto* ball : balls) {
            AddBall(*ball);
        }
        AddBall(*table.cueBall);
        cue->applyCentralImpulse({50, 0, 0.3f});
    }
};

// Both tables are restarted every 400 steps, so the steps measured cover the break, the
// scattering and the rolling. Each iteration mirrors the table into the bare world (off
// the clock), then times one table tick (one world step and the table's per-tick work)
// and one bare step from that same state.
constexpr int kStepsPerTable = 400;

// Out of line, so a profile tells the two steps apart.
[[gnu::noinline]] void StepTable(Table& table) {
    table.objects.simulator->Tick();
}
[[gnu::noinline]] void StepBare(BareTable& bare) {
    bare.world.stepSimulation(0.01f, 0, 0.01f);
}

void TableStepVsBareBullet(benchmark::State& state) {
    auto table = std::make_unique<Table>();
    auto bare = std::make_unique<BareTable>(table->objects, table->balls);
    double tableSeconds = 0.0;
    double bareSeconds = 0.0;
    int steps = 0;
    for (auto _ : state) {
        bare->Mirror();  // the state the table's next step starts from
        // The one stepped second finds Bullet's code and branch history warm from the
        // other, which is worth a few per cent: the order alternates so neither gains.
        const bool tableFirst = steps % 2 == 0;
        const auto t0 = Clock::now();
        if (tableFirst) {
            StepTable(*table);
        } else {
            StepBare(*bare);
        }
        const auto t1 = Clock::now();
        if (tableFirst) {
            StepBare(*bare);
        } else {
            StepTable(*table);
        }
        const auto t2 = Clock::now();
        tableSeconds += std::chrono::duration<double>(tableFirst ? t1 - t0 : t2 - t1).count();
        bareSeconds += std::chrono::duration<double>(tableFirst ? t2 - t1 : t1 - t0).count();
        if (++steps == kStepsPerTable) {
            state.PauseTiming();
            table = std::make_unique<Table>();
            bare = std::make_unique<BareTable>(table->objects, table->balls);
            steps = 0;
            state.ResumeTiming();
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["table_us"] = tableSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = tableSeconds / bareSeconds;
}
BENCHMARK(TableStepVsBareBullet);

}  // namespace

BENCHMARK_MAIN();
