// The Pool table's physics: a full break simulated to rest (steps, wall time, and how
// much faster than the shot takes on a device, where each step is one 0.02 s tick), and
// one step of the 16-ball table against bare Bullet stepping the same bodies with the
// same settings (ratio counter: table step / bare step).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/physics3d/RigidBody.h"
#include "games/pool/physics/CueBall.h"
#include "games/pool/physics/CustomPhysicsSimulator.h"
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

// The same table on bare Bullet: every static box, trigger and ball of the layout, the
// same solver iterations, materials (multiplied, as Bullet does), CCD and start.
struct BareTable {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* cue = nullptr;

    btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, float mass, btVector3 at, bool trigger = false) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        shapes.push_back(std::move(shape));
        btRigidBody* b = bodies.back().get();
        if (trigger) {
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        world.addRigidBody(b);
        return b;
    }
    void AddBox(const Pool::PoolTableLayout::Box& box, bool trigger = false) {
        Add(std::make_unique<btBoxShape>(btVector3(box.halfExtents.x, box.halfExtents.y, box.halfExtents.z)), 0,
            {box.center.x, box.center.y, box.center.z}, trigger);
    }

    BareTable() {
        using L = Pool::PoolTableLayout;
        world.setGravity({0, -9.81f, 0});
        world.getSolverInfo().m_numIterations = 20;
        for (const auto& b : L::BedPieces()) AddBox(b);
        for (const auto& b : L::Rails()) AddBox(b);
        for (const auto& b : L::PocketWalls()) AddBox(b);
        for (const auto& b : L::ChannelWalls()) AddBox(b);
        AddBox(L::Holder());
        for (const auto& p : L::Pockets()) {
            AddBox({"", p.deepCenter, p.deepHalfExtents}, true);
            AddBox({"", p.mouth, p.mouthHalfExtents}, true);
        }
        auto places = L::RackPlaces(L::EightBallRows());
        places.push_back(L::HeadSpot());
        for (const auto& at : places) {
            auto* b = Add(std::make_unique<btSphereShape>(L::kBallRadius), 1, {at.x, at.y, at.z});
            b->setFriction(0.2f);
            b->setRestitution(0.9f);
            b->setCcdMotionThreshold(L::kBallRadius * 0.5f);
            b->setCcdSweptSphereRadius(L::kBallRadius * 0.9f);
            b->setSleepingThresholds(0.01414f, 0.01414f);
            cue = b;
        }
        cue->applyCentralImpulse({50, 0, 0.3f});
    }
};

// Both tables are restarted every 400 steps, so the steps measured cover the break, the
// scattering and the rolling.
constexpr int kStepsPerTable = 400;

void TableStepVsBareBullet(benchmark::State& state) {
    auto table = std::make_unique<Table>();
    auto bare = std::make_unique<BareTable>();
    double tableSeconds = 0.0;
    double bareSeconds = 0.0;
    int steps = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        table->objects.simulator->Tick();
        auto t1 = Clock::now();
        bare->world.stepSimulation(0.01f, 0, 0.01f);
        auto t2 = Clock::now();
        tableSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        if (++steps == kStepsPerTable) {
            state.PauseTiming();
            table = std::make_unique<Table>();
            bare = std::make_unique<BareTable>();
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
