/*
 * Runs rigid bodies attached to game objects through the frame loop and checks that object and
 * simulation agree on position. A dynamic body moves its object, while a kinematic body takes its
 * position from the object. Each test adds the scene component before any body component, then
 * advances time with Tick or steps the world directly. The last test removes the scene while a
 * body still belongs to it.
 */
#include "engine/physics3d/RigidBodyComponent.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics3d/PhysicsScene3D.h"
#include "engine/support/EngineFixture.h"

namespace Korvell::Engine::Physics3D {
namespace {

class RigidBodyComponentTest : public Testing::EngineFixture {
  protected:
    ColliderDesc Sphere(float r) {
        ColliderDesc d;
        d.radius = r;
        return d;
    }
    ColliderDesc Box(Vec3 h) {
        ColliderDesc d;
        d.shape = ColliderShape::Box;
        d.halfExtents = h;
        return d;
    }
};

TEST_F(RigidBodyComponentTest, DynamicBodyMovesItsObjectAndKinematicFollowsItsObject) {
    auto* scene = GameObject::Create("Physics")->AddComponent<PhysicsScene3D>();
    scene->World().SetGravity({0, -10, 0});
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    // Centred at y = -0.5 with half height 0.5, the floor has its top at y = 0, so a ball of
    // radius 0.25 comes to rest with its centre at 0.25.
    floor->AddComponent<RigidBodyComponent>(Box({5, 0.5f, 5}));

    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 3, 0});
    auto* ballBody = ball->AddComponent<RigidBodyComponent>(BodyDesc{}, Sphere(0.25f));
    int contacts = 0;
    ballBody->GetCollider()->onCollisionEnter = [&](const Collision& c) {
        // The cast has no runtime check; it holds because the colliders in this scene are created
        // by RigidBodyComponent.
        EXPECT_EQ(static_cast<RigidBodyComponent*>(c.other->userData)->gameObject().name(), "Floor");
        ++contacts;
    };

    GameObject* paddle = GameObject::Create("Paddle");
    paddle->transform().SetPosition({-3, 1, 0});
    BodyDesc kinematic;
    kinematic.isKinematic = true;
    auto* paddleBody = paddle->AddComponent<RigidBodyComponent>(kinematic, Box({0.5f, 0.1f, 0.5f}));

    Tick(0.02f, 100);  // 2 s
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.03f);
    EXPECT_EQ(contacts, 1);

    // Exact equality below works because the position is handed over as it is, not reached by
    // simulation, and one frame is enough for it.
    paddle->transform().SetPosition({3, 2, 1});
    Tick(0.02f, 1);
    EXPECT_EQ(paddleBody->Body()->Position(), (Vec3{3, 2, 1}));
    EXPECT_EQ(paddle->transform().position(), (Vector3{3, 2, 1}));
}

TEST_F(RigidBodyComponentTest, ManualSteppingStillSynchronisesAndDisablingRemovesTheCollider) {
    auto* scene = GameObject::Create("Physics")->AddComponent<PhysicsScene3D>();
    scene->autoSimulate = false;
    scene->World().SetGravity({0, -10, 0});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 3, 0});
    ball->AddComponent<RigidBodyComponent>(BodyDesc{}, Sphere(0.25f));
    Tick(0.02f, 10);
    EXPECT_EQ(ball->transform().position().y, 3.0f) << "nothing steps the world";
    // Stepping by hand moves the object at once, with no Tick in between.
    scene->World().Step(0.01f);
    EXPECT_LT(ball->transform().position().y, 3.0f);

    ball->SetActive(false);
    // The ball is the one thing in this world, so an empty result means that its collider has
    // left.
    EXPECT_TRUE(scene->World().OverlapSphere({0, ball->transform().position().y, 0}, 0.5f).empty());
    ball->SetActive(true);
    EXPECT_EQ(scene->World().OverlapSphere({0, ball->transform().position().y, 0}, 0.5f).size(), 1u);
}

TEST_F(RigidBodyComponentTest, DestroyingTheSceneObjectFirstIsSafe) {
    GameObject* physics = GameObject::Create("Physics");
    physics->AddComponent<PhysicsScene3D>();
    GameObject* ball = GameObject::Create("Ball");
    auto* body = ball->AddComponent<RigidBodyComponent>(BodyDesc{}, Sphere(0.25f));
    EXPECT_NE(body->Body(), nullptr);
    GameObject::DestroyImmediate(physics);
    // The component outlives the world, so its pointer has to read null from here on, and the
    // later ticks and the teardown have to cope with that.
    EXPECT_EQ(body->Body(), nullptr);
    Tick(0.02f, 3);
    GameObject::Destroy(ball);
    Tick(0.02f, 1);
}

}  // namespace
}  // namespace Korvell::Engine::Physics3D
