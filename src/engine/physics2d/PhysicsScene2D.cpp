/*
 * Drives a physics world from the engine's fixed-step hook and lets registered components exchange
 * poses with it. Awake adds the scene to a shared static list and installs the hook; world_.Step
 * then calls the two handlers set in the constructor, which walk bodies_ before and after the
 * solver. Release undoes Awake and cuts the components loose.
 */
#include "engine/physics2d/PhysicsScene2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/RigidBody2DComponent.h"

namespace Korvell::Engine::Physics2D {
namespace {

// Holds scenes in the order they woke, so Current prefers the earliest.
std::vector<PhysicsScene2D*>& Instances() {
    static std::vector<PhysicsScene2D*> instances;
    return instances;
}

}  // namespace

PhysicsScene2D::PhysicsScene2D() {
    world_.onBeforeStep = [this] {
        for (RigidBody2DComponent* b : bodies_) {
            b->PushPose();
        }
    };
    world_.onAfterStep = [this] {
        for (RigidBody2DComponent* b : bodies_) {
            b->PullPose();
        }
    };
}

PhysicsScene2D::~PhysicsScene2D() {
    for (RigidBody2DComponent* b : bodies_) {
        b->OnSceneGone();
    }
    bodies_.clear();
    auto& all = Instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

PhysicsScene2D* PhysicsScene2D::Current() {
    for (PhysicsScene2D* s : Instances()) {
        if (s->gameObject().activeInHierarchy() && !s->gameObject().isDestroying()) {
            return s;
        }
    }
    return nullptr;
}

void PhysicsScene2D::Awake() {
    Instances().push_back(this);
    hook_ = Engine::Instance().AddHook(FramePhase::FixedStep, [this] {
        // Tested at each fixed step, so switching either off pauses the world without removing the
        // hook.
        if (autoSimulate && isActiveAndEnabled()) {
            world_.Step(Time::fixedDeltaTime());
        }
    });
}

void PhysicsScene2D::OnDestroy() {
    Release();
}

void PhysicsScene2D::Release() {
    // 0 means no hook is installed; resetting it keeps a repeated Release from removing it twice.
    if (hook_ != 0) {
        Engine::Instance().RemoveHook(hook_);
        hook_ = 0;
    }
    for (RigidBody2DComponent* b : bodies_) {
        b->OnSceneGone();
    }
    bodies_.clear();
    auto& all = Instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void PhysicsScene2D::Register(RigidBody2DComponent* body) {
    // A body listed twice would be pushed and pulled twice a step.
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) {
        bodies_.push_back(body);
    }
}

void PhysicsScene2D::Unregister(RigidBody2DComponent* body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

}  // namespace Korvell::Engine::Physics2D
