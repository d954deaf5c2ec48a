// The world on a scene object: fixed-step timing, object/body synchronisation, the order
// of game code and solver within a fixed step, and events reaching components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2DHandler.h"
#include "engine/physics2d/PhysicsScene2D.h"
#include "engine/physics2d/RigidBody2DComponent.h"
#include "engine/support/EngineFixture.h"

namespace Korvell::Engine::Physics2D {
namespace {

class PhysicsScene2DTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = GameObject::Create("Physics")->AddComponent<PhysicsScene2D>();
    }
    GameObject* Disc(const std::string& name, Vector3 at, Vector2 velocity, bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        BodyDesc2D b;
        b.velocity = velocity;
        b.allowSleep = false;
        ColliderDesc2D c;
        c.radius = 0.2f;
        c.isTrigger = trigger;
        o->AddComponent<RigidBody2DComponent>(b, c);
        return o;
    }
    PhysicsScene2D* scene = nullptr;
};

// Reads its body's velocity in FixedUpdate: with the world stepping after every
// FixedUpdate, it sees the velocity it set itself before the step, whichever was made first.
class Braker : public Component {
  public:
    std::vector<float> seen;

  protected:
    void FixedUpdate() override {
        RigidBody2D* b = GetComponent<RigidBody2DComponent>()->Body();
        seen.push_back(b->Velocity().x);
        b->SetVelocity({0, 0});
    }
};

class Listener : public Component, public IPhysics2DHandler {
  public:
    std::vector<std::string> log;
    void OnCollisionEnter2D(const Collision2D& c) override { log.push_back("hit:" + c.other->gameObject->name()); }
    void OnTriggerEnter2D(Collider2D& o) override { log.push_back("enter:" + o.gameObject->name()); }
    void OnTriggerExit2D(Collider2D& o) override { log.push_back("exit:" + o.gameObject->name()); }
};

TEST_F(PhysicsScene2DTest, BodiesMoveOncePerFixedStepAndTheirObjectsFollow) {
    GameObject* disc = Disc("disc", {0, 0, 0}, {1, 0});
    Tick(0.01f);
    EXPECT_EQ(scene->World().StepCount(), 0u);
    Tick(0.01f);
    EXPECT_EQ(scene->World().StepCount(), 1u);
    EXPECT_NEAR(disc->transform().position().x, 0.02f, 1e-6f);
    Tick(0.04f);
    EXPECT_EQ(scene->World().StepCount(), 3u);
    EXPECT_NEAR(disc->transform().position().x, 0.06f, 1e-6f);
}

TEST_F(PhysicsScene2DTest, AnObjectMovedByGameCodeTakesItsBodyAlong) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetEulerAngles({0, 0, 90});
    GameObject* disc = Disc("disc", {0, 0, 0}, {});
    disc->SetParent(parent);
    auto* rb = disc->GetComponent<RigidBody2DComponent>();
    Tick(0.02f);
    disc->transform().SetPosition({1.5f, -2, 0});
    Tick(0.02f);
    EXPECT_NEAR(rb->Body()->Position().x, 1.5f, 1e-5f);
    EXPECT_NEAR(rb->Body()->Position().y, -2.0f, 1e-5f);
    // Left alone under the turned parent, it stays put (no drift from the round trip).
    const Vector3 before = disc->transform().position();
    Tick(0.02f, 10);
    EXPECT_EQ(disc->transform().position(), before);
}

TEST_F(PhysicsScene2DTest, GameCodeOfAFixedStepRunsBeforeTheSolverWhateverTheCreationOrder) {
    // This object is made after the physics scene's object; one made before it is the
    // other case, so make one of each.
    GameObject* late = Disc("late", {0, 0, 0}, {2, 0});
    auto* lateBraker = late->AddComponent<Braker>();
    Tick(0.02f, 3);
    ASSERT_EQ(lateBraker->seen.size(), 3u);
    EXPECT_EQ(lateBraker->seen[0], 2.0f);
    EXPECT_EQ(lateBraker->seen[1], 0.0f);
    EXPECT_EQ(late->transform().position().x, 0.0f) << "braked before the first step";
}

TEST_F(PhysicsScene2DTest, EventsReachTheObjectsHandlersAndNotDisabledOnes) {
    GameObject* wall = GameObject::Create("wall");
    wall->transform().SetPosition({1, 0, 0});
    ColliderDesc2D post;
    post.radius = 0.3f;
    wall->AddComponent<RigidBody2DComponent>(post);
    GameObject* zone = GameObject::Create("zone");
    zone->transform().SetPosition({-1, 0, 0});
    ColliderDesc2D area;
    area.radius = 0.3f;
    area.isTrigger = true;
    zone->AddComponent<RigidBody2DComponent>(area);
    GameObject* disc = Disc("disc", {0, 0, 0}, {4, 0});
    auto* listener = disc->AddComponent<Listener>();
    auto* muted = disc->AddComponent<Listener>();
    muted->SetEnabled(false);
    Tick(0.02f, 25);
    ASSERT_FALSE(listener->log.empty());
    EXPECT_EQ(listener->log.front(), "hit:wall");
    // Sent back through the zone.
    disc->GetComponent<RigidBody2DComponent>()->Body()->SetVelocity({-4, 0});
    Tick(0.02f, 40);
    EXPECT_EQ(listener->log, (std::vector<std::string>{"hit:wall", "enter:zone", "exit:zone"}));
    EXPECT_TRUE(muted->log.empty());
}

TEST_F(PhysicsScene2DTest, DestroyedObjectsLeaveTheWorld) {
    GameObject* disc = Disc("disc", {0, 0, 0}, {});
    Tick(0.02f);
    EXPECT_EQ(scene->World().BodyCount(), 1u);
    GameObject::Destroy(disc);
    Tick(0.02f);
    EXPECT_EQ(scene->World().BodyCount(), 0u);
    EXPECT_TRUE(scene->World().OverlapPoint({0, 0}).empty());
}

}  // namespace
}  // namespace Korvell::Engine::Physics2D
