#include "engine/physics3d/PhysicsScene3D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/physics3d/RigidBodyComponent.h"

namespace Korvell::Engine::Physics3D {
namespace {

std::vector<PhysicsScene3D*>& Instances() {
    static std::vector<PhysicsScene3D*> instances;
    return instances;
}

}  // namespace

PhysicsScene3D::PhysicsScene3D() {
    world_.onBeforeStep = [this] {
        for (RigidBodyComponent* b : bodies_) {
            b->PushPose();
        }
    };
    world_.onAfterStep = [this] {
        for (RigidBodyComponent* b : bodies_) {
            b->PullPose();
        }
    };
}

PhysicsScene3D::~PhysicsScene3D() {
    for (RigidBodyComponent* b : bodies_) {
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
}

void PhysicsScene3D::FixedUpdate() {
    if (autoSimulate) {
        world_.Step(Time::fixedDeltaTime());
    }
}

void PhysicsScene3D::OnDestroy() {
    for (RigidBodyComponent* b : bodies_) {
        b->OnSceneGone();
    }
    bodies_.clear();
    auto& all = Instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void PhysicsScene3D::Register(RigidBodyComponent* body) {
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) {
        bodies_.push_back(body);
    }
}

void PhysicsScene3D::Unregister(RigidBodyComponent* body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

}  // namespace Korvell::Engine::Physics3D
