// Manually stepped scenes: where the world advances in the frame, queries between steps,
// and Bullet's caches reset so that idle history cannot change what follows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/physics3d/PhysicsScene3D.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "engine/physics3d/RigidBodyComponent.h"
#include "engine/support/EngineFixture.h"

namespace Korvell::Engine::Physics3D {
namespace {

ColliderDesc Ball() {
    ColliderDesc d;
    d.radius = 0.3f;
    d.material = {0.2f, 0.9f, 0.0f};
    return d;
}

// A floor, a wall and a cluster of balls that settle against each other.
std::vector<RigidBody*> BuildCluster(PhysicsWorld& world) {
    ColliderDesc floor;
    floor.shape = ColliderShape::Box;
    floor.halfExtents = {10, 0.5f, 10};
    world.CreateCollider(floor, {0, -0.5f, 0});
    floor.halfExtents = {0.2f, 1, 10};
    world.CreateCollider(floor, {6, 0.5f, 0});
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 6; ++i) {
        BodyDesc b;
        b.position = {static_cast<float>(i % 3) * 0.61f, 0.3f, static_cast<float>(i / 3) * 0.61f};
        b.sleepLinearThreshold = 0.2f;
        b.sleepAngularThreshold = 0.2f;
        bodies.push_back(&world.CreateBody(b, Ball()));
    }
    return bodies;
}

std::vector<float> State(const std::vector<RigidBody*>& bodies) {
    std::vector<float> s;
    for (RigidBody* b : bodies) {
        for (Vec3 v : {b->Position(), b->Velocity(), b->AngularVelocity()}) {
            s.insert(s.end(), {v.x, v.y, v.z});
        }
    }
    return s;
}

void Place(const std::vector<RigidBody*>& bodies) {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->SetPose({static_cast<float>(i % 3) * 0.61f, 0.3f, static_cast<float>(i / 3) * 0.61f}, {});
        bodies[i]->SetVelocity({});
        bodies[i]->SetAngularVelocity({});
    }
}

// Both worlds end with the same poses and velocities; one of them idled (contacts
// cached, the broadphase reshaped by a ball rolling through) before the shot. With the caches reset they step bit for bit
// alike; this is what fails when a warm-start impulse or a sleep timer survives.
TEST(PhysicsWorldResetCaches, IdleHistoryDoesNotChangeTheShot) {
    PhysicsWorld fresh;
    PhysicsWorld idled;
    auto a = BuildCluster(fresh);
    auto b = BuildCluster(idled);
    b[5]->SetVelocity({-3, 0, -2});
    for (int i = 0; i < 600; ++i) {
        idled.Step(0.01f);
    }
    for (auto* world : {&fresh, &idled}) {
        world->ResetCaches();
    }
    Place(a);
    Place(b);
    fresh.ResetCaches();
    idled.ResetCaches();
    a[0]->SetVelocity({8, 0, 0.5f});
    b[0]->SetVelocity({8, 0, 0.5f});
    for (int i = 0; i < 300; ++i) {
        fresh.Step(0.01f);
        idled.Step(0.01f);
    }
    const auto sa = State(a);
    const auto sb = State(b);
    ASSERT_EQ(sa.size(), sb.size());
    EXPECT_EQ(0, std::memcmp(sa.data(), sb.data(), sa.size() * sizeof(float)));
}

TEST(PhysicsWorldResetCaches, PersistingContactsBeginAgain) {
    PhysicsWorld world;
    auto bodies = BuildCluster(world);
    int begins = 0;
    bodies[0]->GetCollider().onCollisionEnter = [&](const Collision&) { ++begins; };
    world.Step(0.01f);
    const int first = begins;
    ASSERT_GT(first, 0);
    world.Step(0.01f);
    EXPECT_EQ(begins, first);
    world.ResetCaches();
    world.Step(0.01f);
    EXPECT_GT(begins, first);
}

TEST(PhysicsWorldSettings, SolverIterationsTakeTheLargerOfPositionAndVelocity) {
    PhysicsWorld world;
    world.SetSolverIterations(20, 10);
    EXPECT_EQ(world.SolverIterations(), 20);
    world.SetSolverIterations(4, 12);
    EXPECT_EQ(world.SolverIterations(), 12);
    EXPECT_FLOAT_EQ(PhysicsWorld::SleepSpeedForEnergy(0.0001f), std::sqrt(0.0002f));
    EXPECT_EQ(PhysicsWorld::SleepSpeedForEnergy(-1.0f), 0.0f);
}

class ManualSceneTest : public Testing::EngineFixture {};

// Records the order of a fixed step: the component's FixedUpdate, then the scene's tick.
class FixedRecorder : public Component {
  public:
    explicit FixedRecorder(std::vector<std::string>& log) : log_(log) {}

  protected:
    void FixedUpdate() override { log_.push_back("FixedUpdate"); }

  private:
    std::vector<std::string>& log_;
};

TEST_F(ManualSceneTest, ManualTickRunsOncePerFixedStepAfterEveryFixedUpdate) {
    std::vector<std::string> log;
    GameObject* o = GameObject::Create("Physics");
    auto* scene = o->AddComponent<PhysicsScene3D>();
    scene->autoSimulate = false;
    scene->manualTick = [&] {
        log.push_back("tick");
        scene->World().Step(0.01f);
    };
    // Created after the scene, so its FixedUpdate runs after the scene's own.
    GameObject::Create("Late")->AddComponent<FixedRecorder>(log);
    Tick(0.04f);  // two fixed steps
    EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "tick", "FixedUpdate", "tick"}));
    EXPECT_EQ(scene->World().StepCount(), 2u);

    scene->autoSimulate = true;
    log.clear();
    Tick(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate"}));
}

TEST_F(ManualSceneTest, QueriesBetweenStepsSeeWhereTheSceneMovedKinematicBodies) {
    GameObject* o = GameObject::Create("Physics");
    auto* scene = o->AddComponent<PhysicsScene3D>();
    scene->autoSimulate = false;
    GameObject* ball = GameObject::Create("Ball");
    BodyDesc body;
    body.isKinematic = true;
    ball->AddComponent<RigidBodyComponent>(body, Ball(), scene);

    ball->transform().SetPosition({5, 0, 0});
    const auto hits = scene->SphereCastAll({0, 0, 0}, 0.3f, {1, 0, 0}, 10.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 4.4f, 0.02f);
    EXPECT_EQ(scene->OverlapSphere({5, 0, 0}, 0.1f).size(), 1u);
    EXPECT_TRUE(scene->OverlapSphere({0, 0, 0}, 0.1f).empty());
}

}  // namespace
}  // namespace Korvell::Engine::Physics3D
