/*
 * Turns the numbers in PoolTableLayout into a tree of game objects with colliders, under one root
 * that also carries the physics scene and the simulator. Build makes that root first, because the
 * bodies added later are given its scene, then adds the table parts, the rack channel and both
 * ball sets, and returns pointers to them. StartVariant comes afterwards: it picks one ball set by
 * game type, prepares the rack trigger and the spawn component for it, and enables the balls'
 * bodies.
 */
#include "games/pool/scene/PoolTableScene.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics3d/PhysicsScene3D.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "engine/physics3d/RigidBodyComponent.h"
#include "games/pool/physics/BallSpawnPosition.h"
#include "games/pool/physics/BallStoppingTrigger.h"
#include "games/pool/physics/BallsAcceleratingTrigger.h"
#include "games/pool/physics/CueBall.h"
#include "games/pool/physics/CustomPhysicsSimulator.h"
#include "games/pool/physics/PocketedBallHolder.h"
#include "games/pool/physics/PoolPocket.h"
#include "games/pool/physics/PoolPocketTrigger.h"
#include "games/pool/physics/PoolRail.h"
#include "games/pool/scene/PoolTableLayout.h"

namespace Korvell::Games::Pool {

using Engine::GameObject;
using Engine::Vector3;
namespace P3 = Engine::Physics3D;
using Layout = PoolTableLayout;

namespace {

const P3::PhysicsMaterial kBallMaterial{0.2f, 0.9f, 0.005f};
const P3::PhysicsMaterial kBedMaterial{0.2f, 0.0f, 0.005f};
const P3::PhysicsMaterial kRailMaterial{0.2f, 0.8f, 0.0f};
// Shared by the channel walls and the accelerating trigger, which gets it as BallHolder, so a
// change reaches both.
const P3::PhysicsMaterial kRackMaterial{0.0f, 0.0f, 0.0f};

GameObject* Child(GameObject* parent, const std::string& name, Vector3 localPosition) {
    GameObject* o = GameObject::Create(name);
    o->SetParent(parent, false);
    o->transform().localPosition = localPosition;
    return o;
}

void AddBox(GameObject* o, Vector3 halfExtents, const P3::PhysicsMaterial& material, bool trigger,
            P3::PhysicsScene3D* scene) {
    P3::ColliderDesc d;
    d.shape = P3::ColliderShape::Box;
    d.halfExtents = {halfExtents.x, halfExtents.y, halfExtents.z};
    d.material = material;
    d.isTrigger = trigger;
    o->AddComponent<P3::RigidBodyComponent>(d, scene);
}

// The body goes on before the Ball component, which hides the object as it is added. Names use the
// number alone, so both sets can hold a "Ball1"; the set object above them tells them apart.
template <class Ball>
Ball* MakeBall(GameObject* parent, int id, BallType type, Vector3 at, P3::PhysicsScene3D* scene) {
    GameObject* o = Child(parent, type == BallType::Cue ? "CueBall" : "Ball" + std::to_string(id), at);
    o->transform().localRotation = Engine::Quaternion::Euler(type == BallType::Cue ? 0.0f : 90.0f, 0.0f, 0.0f);
    P3::BodyDesc body;
    body.mass = 1.0f;
    body.drag = 0.45f;
    body.angularDrag = 0.6f;
    body.isKinematic = true;
    // The simulator's threshold is an energy while the body wants speeds, so it is converted.
    // Taking it from the simulator's constant keeps the two in step about when a ball rests.
    const float sleep = P3::PhysicsWorld::SleepSpeedForEnergy(CustomPhysicsSimulator::kSleepThreshold);
    body.sleepLinearThreshold = sleep;
    body.sleepAngularThreshold = sleep;
    P3::ColliderDesc collider;
    collider.radius = Layout::kBallRadius;
    collider.material = kBallMaterial;
    o->AddComponent<P3::RigidBodyComponent>(body, collider, scene);
    auto* ball = o->AddComponent<Ball>();  // hides the object
    ball->_type = type;
    ball->type = BallTypeText(type);
    ball->id = id;
    ball->lockedYPos = Layout::kBallY;
    return ball;
}

// Numbers 1 to 7 are solids and 9 upwards are stripes, in the nine-ball set too. The cue ball does
// not come through here: its number 0 would give Solid.
BallType TypeOfNumber(int id) {
    return id == 8 ? BallType::Ball8 : (id < 8 ? BallType::Solid : BallType::Stripe);
}

}  // namespace

// With start position 0, rfind can match only at the beginning, so this is a prefix test:
// "9ballpool_x" gives nine-ball, while "my9ballpool" and an empty text give eight-ball. The result
// refers into this object and lives only as long as it does.
const std::vector<Gameplay::PoolBall*>& PoolTableObjects::BallsFor(const std::string& gameType) const {
    return gameType.rfind("9ballpool", 0) == 0 ? ballsList_9Ball : ballsList_8Ball;
}

PoolTableObjects PoolTableScene::Build() {
    PoolTableObjects t;
    t.root = GameObject::Create("PoolTable");
    t.scene = t.root->AddComponent<P3::PhysicsScene3D>();
    t.scene->autoSimulate = false;
    t.simulator = t.root->AddComponent<CustomPhysicsSimulator>();
    P3::PhysicsScene3D* scene = t.scene;

    for (const auto& piece : Layout::BedPieces()) {
        AddBox(Child(t.root, piece.name, piece.center), piece.halfExtents, kBedMaterial, false, scene);
    }
    for (const auto& rail : Layout::Rails()) {
        GameObject* o = Child(t.root, rail.name, rail.center);
        AddBox(o, rail.halfExtents, kRailMaterial, false, scene);
        t.poolRails.push_back(o->AddComponent<Gameplay::PoolRail>());
    }
    for (const auto& pocket : Layout::Pockets()) {
        GameObject* o = Child(t.root, "Pocket" + std::to_string(pocket.id), pocket.deepCenter);
        AddBox(o, pocket.deepHalfExtents, {}, true, scene);
        // The pocket object sits at deepCenter, so the difference puts the mouth back at its own
        // table position: a mouth at y -1 over a deep centre at y -3 would get a local y of 2.
        GameObject* mouth = Child(o, "PocketMouth" + std::to_string(pocket.id), pocket.mouth - pocket.deepCenter);
        AddBox(mouth, pocket.mouthHalfExtents, {}, true, scene);
        mouth->AddComponent<Gameplay::PoolPocketTrigger>();
        auto* p = o->AddComponent<Gameplay::PoolPocket>();
        p->pocketId = pocket.id;
        t.pockets.push_back(p);
    }

    for (const auto& wall : Layout::PocketWalls()) {
        AddBox(Child(t.root, wall.name, wall.center), wall.halfExtents, kBedMaterial, false, scene);
    }

    // The rack channel: its local +y runs up the channel (world +z).
    GameObject* channel = Child(t.root, "RackChannel", {Layout::kChannelX, Layout::kBallY, 0.0f});
    channel->transform().localRotation = Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // The walls hang on the root, not on the rotated channel, so their centres are taken in table
    // space.
    for (const auto& wall : Layout::ChannelWalls()) {
        AddBox(Child(t.root, wall.name, wall.center), wall.halfExtents, kRackMaterial, false, scene);
    }
    // A ball enters at z = 6 facing −z and meets the accelerating trigger, at z 5.5 to 4.9, before
    // the stopping trigger, at z -5.0 to -5.1. The channel's rotation gives these spans: local y
    // 5.2 with half extent 0.3 becomes world z.
    GameObject* spawnAt = Child(t.root, "RackEntry", {Layout::kChannelX, Layout::kBallY + 0.05f, 6.0f});
    spawnAt->transform().localRotation = Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f);  // forward = −z
    GameObject* stopping = Child(channel, "BallStoppingTrigger", {0.0f, -5.05f, 0.0f});
    AddBox(stopping, {0.4f, 0.05f, 0.4f}, {}, true, scene);
    GameObject* accelerating = Child(channel, "BallsAcceleratingTrigger", {0.0f, 5.2f, 0.0f});
    AddBox(accelerating, {0.4f, 0.3f, 0.4f}, {}, true, scene);
    t.ballsAcceleratingTrigger = accelerating->AddComponent<Gameplay::BallsAcceleratingTrigger>();
    t.ballsAcceleratingTrigger->StoppingTrigger = &stopping->transform();
    t.ballsAcceleratingTrigger->BallHolder = kRackMaterial;
    t.ballStoppingTrigger = stopping->AddComponent<Gameplay::BallStoppingTrigger>();
    t.ballStoppingTrigger->ballsAcceleratingTrigger = t.ballsAcceleratingTrigger;

    const auto holderBox = Layout::Holder();
    GameObject* holder = Child(t.root, holderBox.name, holderBox.center);
    AddBox(holder, holderBox.halfExtents, {}, false, scene);
    t.holder = holder->AddComponent<Gameplay::PocketedBallHolder>();
    t.holder->ballSpawnPos = &spawnAt->transform();
    t.pocketedBallsPositions = Layout::RackSlots();

    GameObject* balls = Child(t.root, "Balls", {});
    // ids[i] goes to places[i] without a bounds check, so the rows must yield at least as many
    // places as there are ids.
    auto make = [&](const std::vector<int>& ids, const std::vector<int>& rows, std::vector<Gameplay::PoolBall*>& out,
                    const std::string& prefix) {
        GameObject* set = Child(balls, prefix, {});
        const auto places = Layout::RackPlaces(rows);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            out.push_back(MakeBall<Gameplay::PoolBall>(set, ids[i], TypeOfNumber(ids[i]), places[i], scene));
        }
    };
    make(Layout::EightBallRack(), Layout::EightBallRows(), t.ballsList_8Ball, "EightBall");
    make(Layout::NineBallRack(), Layout::NineBallRows(), t.ballsList_9Ball, "NineBall");
    t.cueBall = MakeBall<Gameplay::CueBall>(balls, 0, BallType::Cue, Layout::HeadSpot(), scene);

    t.spawn = t.root->AddComponent<BallSpawnPosition>();
    t.spawn->cueBall = t.cueBall;
    t.spawn->spawnPositions = Layout::CueSpawnPlaces();
    t.spawn->ball9SpawnPositions = Layout::NineBallSpawnPlaces();
    return t;
}

// Returns a copy of the list, so the caller may change it without touching the table. The set that
// is not chosen is left as it was.
std::vector<Gameplay::PoolBall*> PoolTableScene::StartVariant(PoolTableObjects& t, const std::string& gameType) {
    const auto& balls = t.BallsFor(gameType);
    t.ballsAcceleratingTrigger->Init(gameType);
    // Cleared first, so that a set without a number 9 does not keep the ball of an earlier call.
    t.spawn->ball9 = nullptr;
    for (Gameplay::PoolBall* b : balls) {
        b->pocketedBallsPositions = t.pocketedBallsPositions;
        if (b->id == 9) {
            t.spawn->ball9 = b;
        }
        b->EnableRigidbody();
    }
    t.cueBall->pocketedBallsPositions = t.pocketedBallsPositions;
    t.cueBall->EnableRigidbody();
    return balls;
}

}  // namespace Korvell::Games::Pool
