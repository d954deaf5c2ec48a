/*
 * Ties a PhysicsWorld to the scene's fixed step. The world's before-step hook pushes poses from
 * the registered components and its after-step hook pulls them back, whether FixedUpdate or the
 * manual handler steps it. Instances register in Awake and leave through Forget.
 */
#include "engine/physics3d/PhysicsScene3D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/physics3d/RigidBodyComponent.h"

namespace Korvell::Engine::Physics3D {
namespace {

// Kept in Awake order, which decides the instance Current returns.
std::vector<PhysicsScene3D*>& Instances() {
    static std::vector<PhysicsScene3D*> instances;
    return instances;
}

}  // namespace

PhysicsScene3D::PhysicsScene3D() {
    world_.onBeforeStep = [this] { SyncTransforms(); };
    world_.onAfterStep = [this] {
        for (RigidBodyComponent* b : bodies_) {
            b->PullPose();
        }
    };
}

PhysicsScene3D::~PhysicsScene3D() {
    Forget();
}

// Runs from both OnDestroy and the destructor; the zeroed hook id and emptied list make a second
// call harmless.
void PhysicsScene3D::Forget() {
    if (fixedStepHook_ != 0) {
        Engine::Instance().RemoveHook(fixedStepHook_);
        fixedStepHook_ = 0;
    }
    for (RigidBodyComponent* b : bodies_) {
        // This loop walks bodies_, so OnSceneGone must not call Unregister.
        b->OnSceneGone();
    }
    bodies_.clear();
    auto& all = Instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

PhysicsScene3D* PhysicsScene3D::Current() {
    for (PhysicsScene3D* s : Instances()) {
        if (s->gameObject().activeInHierarchy() && !s->gameObject().isDestroying()) {
            return s;
        }
    }
    return nullptr;
}

void PhysicsScene3D::Awake() {
    Instances().push_back(this);
    fixedStepHook_ = Engine::Instance().AddHook(FramePhase::FixedStep, [this] {
        // The conditions are read on each fixed step, so autoSimulate and manualTick may change at
        // run time.
        if (!autoSimulate && manualTick && isActiveAndEnabled()) {
            manualTick();
        }
    });
}

void PhysicsScene3D::FixedUpdate() {
    if (autoSimulate) {
        world_.Step(Time::fixedDeltaTime());
    }
}

void PhysicsScene3D::OnDestroy() {
    Forget();
}

void PhysicsScene3D::SyncTransforms() {
    for (RigidBodyComponent* b : bodies_) {
        b->PushPose();
    }
}

std::vector<CastHit> PhysicsScene3D::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, QueryTriggers triggers) {
    // Without this push the query would see the poses of the last sync.
    SyncTransforms();
    return world_.SphereCastAll(origin, radius, direction, maxDistance, triggers);
}

std::vector<Collider*> PhysicsScene3D::OverlapSphere(const Vec3& center, float radius, QueryTriggers triggers) {
    SyncTransforms();
    return world_.OverlapSphere(center, radius, triggers);
}

void PhysicsScene3D::Register(RigidBodyComponent* body) {
    // Registering twice keeps one entry, so each body is synchronised once per step.
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) {
        bodies_.push_back(body);
    }
}

void PhysicsScene3D::Unregister(RigidBodyComponent* body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

}  // namespace Korvell::Engine::Physics3D
