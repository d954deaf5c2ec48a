/*
 * Runs a Bullet dynamics world and turns its contact manifolds into ordered enter and exit events.
 * Create builds a collider, with or without a body, and the map in Impl owns it; Bullet, the body
 * list and the pair lists hold plain pointers to its state. Step runs the before-step hook,
 * PreStep, one Bullet step, the angular clamp, event dispatch and the after-step hook, in that
 * order. Destruction asked for during dispatch waits until the handlers have run. Queries collect
 * hits by collider id, so their results do not depend on Bullet's reporting order.
 */
#include "engine/physics3d/PhysicsWorld.h"

#include "engine/core/Guard.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/physics3d/detail/ColliderState.h"

namespace Korvell::Engine::Physics3D {
namespace {

// One counter serves all worlds and starts at 1, leaving 0 as the unset value.
std::uint64_t NextColliderId() {
    static std::uint64_t next = 0;
    return ++next;
}

// Two touching colliders average their materials (Bullet would multiply them).
bool AverageMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
    const btCollisionObject* objA = a->getCollisionObject();
    const btCollisionObject* objB = b->getCollisionObject();
    // Frictions 0.6 and 0.2 give 0.4 here, where a product would give 0.12.
    cp.m_combinedFriction = (objA->getFriction() + objB->getFriction()) * 0.5f;
    cp.m_combinedRestitution = (objA->getRestitution() + objB->getRestitution()) * 0.5f;
    cp.m_combinedRollingFriction = (objA->getRollingFriction() + objB->getRollingFriction()) * 0.5f;
    return true;
}

// Null for an object without a user pointer, such as the temporary probe in OverlapSphere; callers
// must check.
Detail::ColliderState* StateOf(const btCollisionObject* object) {
    return object ? static_cast<Detail::ColliderState*>(object->getUserPointer()) : nullptr;
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Runs a user handler through Guard::Run, with a label naming the event and the collider for the
// error log.
template <typename Fn>
void Guarded(const char* what, const std::string& name, Fn&& fn) {
    Guard::Run(std::string(what) + " callback of " + name, std::forward<Fn>(fn),
               [](std::string_view text) { Detail::LogPhysicsError(std::string(text)); });
}

}  // namespace

namespace Detail {
void LogPhysicsError(const std::string& text) {
    std::cerr << "[Error] physics3d: " << text << '\n';
}
}  // namespace Detail

// Holds the Bullet objects and the bookkeeping around them. Bullet keeps raw pointers to each
// collider's state, so a collider must leave the world before its state is freed.
struct PhysicsWorld::Impl {
    // One touching pair, a (the lower id) first. The pair sets are flat vectors kept
    // sorted by (idA, idB): the event order is the ids' order on every device, and the
    // buffers are reused from step to step, so the event pass allocates nothing once
    // they have grown to the table's number of contacts.
    struct Pair {
        std::uint64_t idA = 0;
        std::uint64_t idB = 0;
        Detail::ColliderState* a = nullptr;
        Detail::ColliderState* b = nullptr;
        // The kind at the time of collection; DispatchEvents compares it with the next step's to
        // notice a trigger switch.
        bool trigger = false;
        Vec3 point;
        Vec3 normalOnA;  // from b towards a
        int manifold = 0;  // index in the dispatcher's list: the first manifold of a pair wins
    };
    // Orders by idA, then idB: (2,4) comes before (2,9), which comes before (3,5).
    static bool KeyLess(const Pair& x, const Pair& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    }
    static bool SameKey(const Pair& x, const Pair& y) { return x.idA == y.idA && x.idB == y.idB; }

    // The world refers to the four objects declared above it, so they must be constructed before
    // it and destroyed after it. Keep this declaration order.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // Largest gap, in world units, at which a contact point still counts as touching.
    float contactOffset = 0.001f;
    std::size_t steps = 0;
    // True while event handlers run; Destroy then defers its work and ResetCaches refuses.
    bool dispatching = false;

    std::map<std::uint64_t, std::unique_ptr<Collider>> colliders;  // creation order
    // Non-owning; DestroyNow must drop an entry before the map frees the state it points to.
    std::vector<Detail::ColliderState*> bodies;  // the colliders with a body, creation order
    std::vector<Pair> touching;                  // sorted by key
    std::vector<Pair> now;                       // scratch: this step's pairs
    std::vector<Pair> ended;                     // scratch: pairs that stopped touching
    std::vector<Pair> begun;                     // scratch: pairs that started touching
    std::vector<Collider*> pendingDestroy;

    Impl() {
        // This callback is a Bullet global shared by every world in the process. It is called for
        // objects carrying the custom material flag, which Create sets.
        gContactAddedCallback = &AverageMaterials;
        world.setGravity(Detail::ToBt(gravity));
        // Callbacks run in our own pass after the step; no Bullet-side tick callback.
        world.getSolverInfo().m_numIterations = 10;
    }

    ~Impl() {
        // Bodies are taken out of Bullet here, before the members are destroyed and the colliders
        // with their shapes are freed.
        for (auto& [id, collider] : colliders) {
            if (collider->State().inWorld) {
                Detail::RemoveFromWorld(collider->State());
            }
        }
    }

    // Drag, queued angular accelerations and the angular cap, body by body (each body's
    // work reads and writes only that body).
    void PreStep(float dt) {
        for (Detail::ColliderState* state : bodies) {
            auto& s = *state;
            if (!s.inWorld) {
                continue;
            }
            auto& object = *s.object;
            // Saved before drag and before the solver changes it; Notify builds the impact
            // velocity from this value. It is saved for sleeping and kinematic bodies too.
            s.settings.preStepVelocity = Detail::FromBt(object.getLinearVelocity());
            // A sleeping body skips this block, so an angular acceleration queued for it stays
            // queued until it is awake.
            if (!s.settings.kinematic && object.getActivationState() != ISLAND_SLEEPING) {
                if (s.settings.drag > 0.0f) {
                    // With drag 2 and dt 0.02 the velocity is scaled by 0.96. The floor at 0 stops
                    // a large drag from reversing the motion: drag 100 would otherwise give -1.
                    object.setLinearVelocity(object.getLinearVelocity() *
                                             std::max(0.0f, 1.0f - s.settings.drag * dt));
                }
                btVector3 w = object.getAngularVelocity();
                if (s.settings.pendingAngularAccel != Vec3{}) {
                    // The angular factor multiplies per axis, so an axis with factor 0 gains no
                    // spin. Adding this before angular drag means the drag also acts on the new
                    // spin.
                    w += Detail::ToBt(s.settings.pendingAngularAccel) * dt * object.getAngularFactor();
                    s.settings.pendingAngularAccel = {};
                }
                if (s.settings.angularDrag > 0.0f) {
                    w *= std::max(0.0f, 1.0f - s.settings.angularDrag * dt);
                }
                object.setAngularVelocity(w);
            }
            ClampAngularVelocity(s);
        }
    }

    // Scales the whole vector, so the spin axis is kept: (0, 6, 8) has length 10, and a cap of 7
    // makes it (0, 4.2, 5.6). A cap of 0 or less means no limit.
    static void ClampAngularVelocity(Detail::ColliderState& s) {
        const float cap = s.settings.maxAngularVelocity;
        if (!s.inWorld || !s.IsDynamic() || cap <= 0.0f) {
            return;
        }
        const btVector3 w = s.object->getAngularVelocity();
        const float speed = w.length();
        if (speed > cap) {
            s.object->setAngularVelocity(w * (cap / speed));
        }
    }

    // Repeats the clamp after the step, because contacts solved in it can spin a body past its
    // cap.
    void ClampAngularVelocities() {
        for (Detail::ColliderState* s : bodies) {
            ClampAngularVelocity(*s);
        }
    }

    // This step's touching pairs into `now`, sorted by key, one entry per pair: Bullet
    // may hold two manifolds for one pair (a continuous-detection body's predictive
    // manifold beside the regular one); the first in the dispatcher's list is kept.
    void CollectTouching() {
        now.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            auto* s0 = StateOf(m->getBody0());
            auto* s1 = StateOf(m->getBody1());
            // Pairs need two different colliders that are both in the world; objects without a
            // state are skipped.
            if (!s0 || !s1 || s0 == s1 || !s0->inWorld || !s1->inWorld) {
                continue;
            }
            int deepest = -1;
            float deepestDistance = 0.0f;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const float d = m->getContactPoint(p).getDistance();
                // Distances are negative when the shapes penetrate. With an offset of 0.001,
                // points at 0.0005, -0.002 and 0.01 leave the first two as candidates, and -0.002
                // wins.
                if (d <= contactOffset && (deepest < 0 || d < deepestDistance)) {
                    deepest = p;
                    deepestDistance = d;
                }
            }
            // A manifold can exist while its shapes are merely near each other, so one without a
            // qualifying point is not a touch.
            if (deepest < 0) {
                continue;
            }
            const btManifoldPoint& cp = m->getContactPoint(deepest);
            // Bullet's normal points from body1 towards body0.
            Vec3 normalOn0 = Detail::FromBt(cp.m_normalWorldOnB);
            Vec3 point = Detail::FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
            Pair pair;
            // The lower id becomes side a, and the normal is flipped when the sides swap. If body0
            // has id 7 and body1 id 3, a is 3 and normalOnA is the negated normal.
            if (s0->id < s1->id) {
                pair = {s0->id, s1->id, s0, s1, false, point, normalOn0, i};
            } else {
                pair = {s1->id, s0->id, s1, s0, false, point, -normalOn0, i};
            }
            pair.trigger = pair.a->isTrigger || pair.b->isTrigger;
            now.push_back(pair);
        }
        // The manifold index breaks ties because std::sort is not stable, while std::unique below
        // keeps the first entry of each key.
        std::sort(now.begin(), now.end(), [](const Pair& x, const Pair& y) {
            return KeyLess(x, y) || (SameKey(x, y) && x.manifold < y.manifold);
        });
        now.erase(std::unique(now.begin(), now.end(), SameKey), now.end());
    }

    // A static collider has no body and counts as standing still.
    static Vec3 PreStepVelocity(const Detail::ColliderState& s) {
        return s.body ? s.settings.preStepVelocity : Vec3{};
    }

    // Informs side a, then side b. For an ended pair, the point and normal date from the last step
    // in which it touched.
    void Notify(const Pair& pair, bool begin) {
        Detail::ColliderState* sides[2] = {pair.a, pair.b};
        for (int i = 0; i < 2; ++i) {
            Detail::ColliderState& self = *sides[i];
            Detail::ColliderState& other = *sides[1 - i];
            // Checked again for the second side, since the first handler may have destroyed either
            // collider; the remaining call is then dropped.
            if (self.pendingDestroy || other.pendingDestroy) {
                return;
            }
            Collider& collider = *self.owner;
            if (pair.trigger) {
                auto& fn = begin ? collider.onTriggerEnter : collider.onTriggerExit;
                if (fn) {
                    Guarded(begin ? "trigger enter" : "trigger exit", self.name, [&] { fn(*other.owner); });
                }
            } else {
                auto& fn = begin ? collider.onCollisionEnter : collider.onCollisionExit;
                if (fn) {
                    Collision c;
                    c.other = other.owner;
                    // Each side gets its own view: for a body falling at 3 m/s onto a static
                    // floor, the body sees (0, -3, 0) and the floor sees (0, 3, 0).
                    c.relativeVelocity = PreStepVelocity(self) - PreStepVelocity(other);
                    c.point = pair.point;
                    c.normal = i == 0 ? pair.normalOnA : -pair.normalOnA;
                    Guarded(begin ? "collision enter" : "collision exit", self.name, [&] { fn(c); });
                }
            }
        }
    }

    // Compares this step's pairs with the last step's in one merge of the two sorted
    // sets: ends (a pair gone, or turned between trigger and solid) in key order, then
    // begins in key order.
    void DispatchEvents() {
        CollectTouching();
        ended.clear();
        begun.clear();
        std::size_t i = 0;
        std::size_t j = 0;
        // With touching {(1,2), (1,4)} and now {(1,2), (3,5)}, (1,2) matches and yields nothing,
        // (1,4) is smaller than (3,5) and goes to ended, and (3,5) goes to begun.
        while (i < touching.size() || j < now.size()) {
            if (j == now.size() || (i < touching.size() && KeyLess(touching[i], now[j]))) {
                ended.push_back(touching[i++]);
            } else if (i == touching.size() || KeyLess(now[j], touching[i])) {
                begun.push_back(now[j++]);
            } else {
                // A switch between trigger and solid sends the exit of the old kind and the enter
                // of the new one, so handlers stay balanced.
                if (touching[i].trigger != now[j].trigger) {
                    ended.push_back(touching[i]);
                    begun.push_back(now[j]);
                }
                ++i;
                ++j;
            }
        }
        // Swapped before any handler runs, so that ForgetPairs called from a handler edits the
        // current set. The old buffer stays in now for reuse.
        touching.swap(now);
        dispatching = true;
        // By index: a callback may forget pairs (disabling a collider) but never adds to
        // these two lists.
        for (std::size_t k = 0; k < ended.size(); ++k) {
            Notify(ended[k], false);
        }
        for (std::size_t k = 0; k < begun.size(); ++k) {
            Notify(begun[k], true);
        }
        dispatching = false;
        // Destruction starts only after both lists have been walked, since their entries point
        // into the colliders' states.
        auto destroy = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (Collider* c : destroy) {
            DestroyNow(*c);
        }
    }

    // Drops the pairs silently: they produce no exit event, and a later touch counts as new.
    void ForgetPairs(std::uint64_t id) {
        std::erase_if(touching, [id](const Pair& p) { return p.idA == id || p.idB == id; });
    }

    void DestroyNow(Collider& collider) {
        auto& s = collider.State();
        // Copied because erasing the map entry frees the collider and its state; that erase has to
        // stay last.
        const std::uint64_t id = s.id;
        if (s.inWorld) {
            Detail::RemoveFromWorld(s);
        }
        ForgetPairs(id);
        std::erase(bodies, &s);
        colliders.erase(id);
    }

    void Destroy(Collider& collider) {
        auto& s = collider.State();
        // Ignores a collider of another world and a repeated request while one is queued. The
        // reference must still be alive, as its state is read here.
        if (s.world != this || !colliders.contains(s.id) || s.pendingDestroy) {
            return;
        }
        if (dispatching) {
            s.pendingDestroy = true;
            pendingDestroy.push_back(&collider);
            return;
        }
        DestroyNow(collider);
    }

    Collider& Create(const ColliderDesc& desc, const BodyDesc* bodyDesc, const Vec3& position,
                     const Quat& rotation) {
        auto state = std::make_unique<Detail::ColliderState>();
        state->id = NextColliderId();
        state->name = desc.name;
        state->shapeKind = desc.shape;
        state->world = this;
        if (desc.shape == ColliderShape::Sphere) {
            // A radius that is zero, negative or not finite becomes 0.5; the box branch treats
            // each half extent the same way.
            state->radius = std::isfinite(desc.radius) && desc.radius > 0.0f ? desc.radius : 0.5f;
            state->shape = std::make_unique<btSphereShape>(state->radius);
        } else {
            Vec3 h = desc.halfExtents;
            auto fix = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.5f; };
            h = {fix(h.x), fix(h.y), fix(h.z)};
            state->halfExtents = h;
            state->shape = std::make_unique<btBoxShape>(Detail::ToBt(h));
        }
        // Bullet treats mass 0 as immovable, so static colliders and kinematic bodies keep it and
        // need no inertia.
        float mass = 0.0f;
        btVector3 inertia(0, 0, 0);
        if (bodyDesc && !bodyDesc->isKinematic) {
            mass = bodyDesc->mass > 0.0f && std::isfinite(bodyDesc->mass) ? bodyDesc->mass : 1.0f;
            state->shape->calculateLocalInertia(mass, inertia);
        }
        // No motion state is passed, so the start transform sets the pose and the world transform
        // is read and written directly.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, state->shape.get(), inertia);
        info.m_startWorldTransform = btTransform(Detail::ToBt(rotation), Detail::ToBt(position));
        info.m_linearDamping = 0.0f;  // drag is applied by PreStep
        info.m_angularDamping = 0.0f;
        state->object = std::make_unique<btRigidBody>(info);
        // Points at the heap state, whose address does not change when the unique_ptr moves into
        // the Collider below.
        state->object->setUserPointer(state.get());
        state->object->setCollisionFlags(state->object->getCollisionFlags() |
                                         btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);

        Detail::ColliderState* raw = state.get();
        // The constructor is private, so std::make_unique could not call it.
        auto collider = std::unique_ptr<Collider>(new Collider(std::move(state)));
        Collider& ref = *collider;
        ref.SetMaterial(desc.material);
        ref.SetTrigger(desc.isTrigger);
        if (bodyDesc) {
            // A kinematic body has mass 0 in Bullet, while settings keep the requested one: a
            // kinematic body described with mass 5 stores 5 here.
            raw->settings.mass = mass > 0.0f ? mass : (bodyDesc->mass > 0.0f ? bodyDesc->mass : 1.0f);
            raw->body = std::unique_ptr<RigidBody>(new RigidBody(ref));
            RigidBody& body = *raw->body;
            body.SetDrag(bodyDesc->drag);
            body.SetAngularDrag(bodyDesc->angularDrag);
            body.SetUseGravity(bodyDesc->useGravity);
            body.SetConstraints(bodyDesc->constraints);
            body.SetCollisionDetection(bodyDesc->collisionDetection);
            body.SetSleepThresholds(bodyDesc->sleepLinearThreshold, bodyDesc->sleepAngularThreshold);
            body.SetMaxAngularVelocity(bodyDesc->maxAngularVelocity);
            if (bodyDesc->isKinematic) {
                raw->settings.kinematic = false;
                body.SetKinematic(true);
            }
        }
        colliders.emplace(raw->id, std::move(collider));
        if (raw->body) {
            bodies.push_back(raw);  // ids increase, so this keeps creation order
        }
        // Comes last because Bullet picks the default collision filter from the static and
        // kinematic flags when the body is added.
        Detail::AddToWorld(*raw);
        return ref;
    }
};

namespace Detail {

void AddToWorld(ColliderState& state) {
    // Repeated calls and disabled colliders are ignored, so Bullet never receives the same body
    // twice from here.
    if (state.inWorld || !state.enabled || !state.world) {
        return;
    }
    auto& world = state.world->world;
    world.addRigidBody(state.object.get());
    // addRigidBody applies the world gravity unless the body opted out.
    if (state.body && !state.settings.useGravity) {
        state.object->setGravity(btVector3(0, 0, 0));
    }
    state.inWorld = true;
    if (state.body && !state.settings.kinematic) {
        state.object->activate(true);
    }
}

void RemoveFromWorld(ColliderState& state) {
    if (!state.inWorld || !state.world) {
        return;
    }
    state.world->world.removeRigidBody(state.object.get());
    // Pairs are forgotten together with the removal, so a disabled collider gets enter events
    // again if it touches something after its return.
    state.world->ForgetPairs(state.id);
    state.inWorld = false;
}

Vec3 WorldGravity(const ColliderState& state) {
    return state.world ? state.world->gravity : Vec3{};
}

}  // namespace Detail

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    // A gravity that is not finite is ignored and the old one stays.
    if (!Finite(gravity)) {
        return;
    }
    impl_->gravity = gravity;
    impl_->world.setGravity(Detail::ToBt(gravity));
    for (auto& [id, collider] : impl_->colliders) {
        auto& s = collider->State();
        if (s.body && !s.settings.useGravity) {
            // Bullet's setGravity also writes to bodies that opted out of gravity, so theirs is
            // set back to zero.
            s.object->setGravity(btVector3(0, 0, 0));
        } else if (s.body && s.inWorld && !s.settings.kinematic) {
            s.object->activate(true);
        }
    }
}

Vec3 PhysicsWorld::Gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    impl_->world.getSolverInfo().m_numIterations = std::clamp(iterations, 1, 1000);
}

void PhysicsWorld::SetSolverIterations(int positionIterations, int velocityIterations) {
    // The solver has a single iteration count, so the larger request wins: (4, 8) gives 8.
    SetSolverIterations(std::max(positionIterations, velocityIterations));
}

int PhysicsWorld::SolverIterations() const {
    return impl_->world.getSolverInfo().m_numIterations;
}

float PhysicsWorld::SleepSpeedForEnergy(float energyPerMass) {
    // Solves v²/2 = e for v, so an energy per mass of 0.005 gives a speed of 0.1. Zero, negative
    // and non-finite input gives 0.
    return std::isfinite(energyPerMass) && energyPerMass > 0.0f ? std::sqrt(2.0f * energyPerMass) : 0.0f;
}

// Takes every present collider out and puts it back in id order, so Bullet's internal lists are
// rebuilt in the same order each time. Contacts that persist are reported as new on the next step.
void PhysicsWorld::ResetCaches() {
    if (impl_->dispatching) {
        Detail::LogPhysicsError("ResetCaches refused inside a physics callback");
        return;
    }
    // Remembers who was in the world, so that disabled colliders stay out.
    std::vector<Detail::ColliderState*> present;
    for (auto& [id, collider] : impl_->colliders) {
        auto& s = collider->State();
        if (s.inWorld) {
            present.push_back(&s);
            Detail::RemoveFromWorld(s);
        }
    }
    impl_->touching.clear();
    // With no proxy left the broadphase can start from an empty tree and counters.
    impl_->broadphase.resetPool(&impl_->dispatcher);
    impl_->solver.reset();
    for (Detail::ColliderState* s : present) {
        Detail::AddToWorld(*s);
        if (s->IsDynamic()) {
            // Bodies restart awake with a zero sleep timer, so earlier rest time does not carry
            // over.
            s->object->forceActivationState(ACTIVE_TAG);
            s->object->setDeactivationTime(0);
        }
    }
}

void PhysicsWorld::SetContactOffset(float offset) {
    if (std::isfinite(offset) && offset >= 0.0f) {
        impl_->contactOffset = offset;
    }
}

float PhysicsWorld::ContactOffset() const {
    return impl_->contactOffset;
}

std::size_t PhysicsWorld::Step(float dt) {
    // Written as a negated comparison so that NaN is refused as well. The step count is returned
    // unchanged.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        Detail::LogPhysicsError("Step refused a time step of " + std::to_string(dt));
        return impl_->steps;
    }
    if (onBeforeStep) {
        // Runs ahead of PreStep, so velocities set by the handler count as the velocities at the
        // start of the step.
        Guarded("before-step", "world", [&] { onBeforeStep(); });
    }
    impl_->PreStep(dt);
    // maxSubSteps 0: exactly one internal step of dt, no interpolation.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->ClampAngularVelocities();
    ++impl_->steps;
    // The counter has already advanced, so handlers see this step's number. Deferred destruction
    // is finished before onAfterStep runs.
    impl_->DispatchEvents();
    if (onAfterStep) {
        Guarded("after-step", "world", [&] { onAfterStep(); });
    }
    return impl_->steps;
}

std::size_t PhysicsWorld::StepCount() const {
    return impl_->steps;
}

Collider& PhysicsWorld::CreateCollider(const ColliderDesc& desc, const Vec3& position, const Quat& rotation) {
    return impl_->Create(desc, nullptr, position, rotation);
}

RigidBody& PhysicsWorld::CreateBody(const BodyDesc& body, const ColliderDesc& collider) {
    // AttachedBody is not null here, because Create makes a body whenever it gets a description.
    return *impl_->Create(collider, &body, body.position, body.rotation).AttachedBody();
}

void PhysicsWorld::Destroy(Collider& collider) {
    impl_->Destroy(collider);
}
void PhysicsWorld::Destroy(RigidBody& body) {
    impl_->Destroy(body.GetCollider());
}

std::size_t PhysicsWorld::ColliderCount() const {
    return impl_->colliders.size();
}

namespace {

bool Accepts(const Detail::ColliderState* s, QueryTriggers triggers) {
    return s && s->inWorld && !s->pendingDestroy && (triggers == QueryTriggers::Include || !s->isTrigger);
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    QueryTriggers triggers = QueryTriggers::Include;
    // Keyed by id, so several contact points on one collider give one entry and the results come
    // out in id order.
    std::map<std::uint64_t, Collider*> found;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet may pass the probe on either side, so the other object is found by comparison.
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        auto* s = StateOf(other);
        // Bullet can also report points with a small gap; only touching or penetrating ones count
        // as overlap.
        if (cp.getDistance() <= 0.0f && Accepts(s, triggers)) {
            found.emplace(s->id, s->owner);
        }
        return 0;
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    QueryTriggers triggers = QueryTriggers::Include;
    std::map<std::uint64_t, CastHit> hits;
    float maxDistance = 0.0f;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        auto* s = StateOf(r.m_hitCollisionObject);
        if (!Accepts(s, triggers)) {
            return m_closestHitFraction;
        }
        btVector3 normal = r.m_hitNormalLocal;
        if (!normalInWorldSpace) {
            normal = r.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
        }
        // The fraction runs from 0 to 1 along the sweep: 0.25 of a maximum of 8 is a distance of
        // 2.
        CastHit hit{s->owner, static_cast<float>(r.m_hitFraction) * maxDistance,
                    Detail::FromBt(r.m_hitPointLocal), Detail::FromBt(normal)};
        auto [it, inserted] = hits.emplace(s->id, hit);
        // A collider hit more than once keeps its nearest hit.
        if (!inserted && hit.distance < it->second.distance) {
            it->second = hit;
        }
        // Keep the cull fraction at 1 so every collider along the sweep is reported.
        return m_closestHitFraction;
    }
};

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                   QueryTriggers triggers) const {
    std::vector<Collider*> result;
    if (!Finite(center) || !(radius > 0.0f) || !std::isfinite(radius)) {
        return result;
    }
    // Poses may have changed since the last step, for example through SetPose, so the broadphase
    // boxes are refreshed first.
    impl_->world.updateAabbs();
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Detail::ToBt(center)));
    OverlapCollector collector;
    collector.probe = &probe;
    collector.triggers = triggers;
    impl_->world.contactTest(&probe, collector);
    for (auto& [id, collider] : collector.found) {
        result.push_back(collider);
    }
    return result;
}

std::vector<CastHit> PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                 float maxDistance, QueryTriggers triggers) const {
    std::vector<CastHit> result;
    // Normalised so that maxDistance alone sets the length; (0, 0, 5) sweeps like (0, 0, 1). A
    // zero direction stays zero and returns no hits.
    const Vec3 dir = direction.Normalized();
    if (!Finite(origin) || !Finite(direction) || !(radius > 0.0f) || !std::isfinite(radius) ||
        !(maxDistance > 0.0f) || !std::isfinite(maxDistance) || dir == Vec3{}) {
        return result;
    }
    // Colliders already overlapping the sphere at the origin: distance 0, normal against
    // the sweep, no point (a sweep cannot report where they touch).
    auto initial = OverlapSphere(origin, radius, triggers);
    for (Collider* c : initial) {
        result.push_back({c, 0.0f, Vec3{}, -dir});
    }
    btSphereShape shape(radius);
    const btTransform from(btQuaternion::getIdentity(), Detail::ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), Detail::ToBt(origin + dir * maxDistance));
    SweepCollector collector;
    collector.triggers = triggers;
    collector.maxDistance = maxDistance;
    impl_->world.convexSweepTest(&shape, from, to, collector);
    for (const auto& entry : collector.hits) {
        const CastHit& hit = entry.second;
        Collider* const hitCollider = hit.collider;
        // A collider overlapping at the start keeps its distance-0 entry, and its sweep hit is
        // dropped.
        const bool already = std::any_of(initial.begin(), initial.end(),
                                         [hitCollider](Collider* c) { return c == hitCollider; });
        if (!already) {
            result.push_back(hit);
        }
    }
    // Nearest first, with equal distances ordered by id, so colliders overlapping at the start
    // lead in creation order.
    std::stable_sort(result.begin(), result.end(), [](const CastHit& a, const CastHit& b) {
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.collider->Id() < b.collider->Id();
    });
    return result;
}

}  // namespace Korvell::Engine::Physics3D
