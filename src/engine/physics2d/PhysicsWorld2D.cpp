/*
 * Wraps a Box2D world and turns its contacts into ordered, guarded callbacks. Creation calls make
 * a Box2D body plus an owning wrapper in Impl, and the fixture's user data leads from Box2D back
 * to the wrapper. Step runs the solver, CollectPairs compares the touching pairs with those of the
 * previous step, Dispatch calls the handlers, and destroys requested meanwhile follow last. The
 * pair lists hold bare pointers, so a collider must leave them before it is freed. The overlap
 * queries take candidates from Box2D's broad phase, then test each one exactly.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include "engine/core/Guard.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Logger.h"
#include "engine/physics2d/detail/Box2DState.h"

namespace Korvell::Engine::Physics2D {

using Detail::FromB2;
using Detail::ToB2;

namespace Detail {
void LogPhysicsError(const std::string& text) {
    Logger::LogError("[Physics2D] " + text);
}
}  // namespace Detail

namespace {

// Counts up across all worlds, starting at 1. The ids fix the event and query order, where pointer
// values could differ from run to run.
std::atomic<std::uint64_t> gNextColliderId{1};

// Two colliders overlapping or touching, lower creation id first.
struct Pair {
    Collider2D* a;
    Collider2D* b;
    // Reads ids through the pointers, so the colliders must still exist. Pair (1,5) sorts before
    // (2,3), and (2,3) before (2,7).
    bool operator<(const Pair& o) const {
        const auto ka = a->Id(), kb = b->Id(), oa = o.a->Id(), ob = o.b->Id();
        return ka != oa ? ka < oa : kb < ob;
    }
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
};

struct BeginEvent {
    Collider2D* a;
    Collider2D* b;
    Collision2D forA;
    Collision2D forB;
};

template <typename Fn>
void Guarded(const char* what, const Collider2D& c, Fn&& fn) {
    Guard::Run(std::string(what) + " callback of " + c.Name(), std::forward<Fn>(fn),
               [](std::string_view text) { Detail::LogPhysicsError(std::string(text)); });
}

// The definition only points at the shape, so the caller supplies both shape objects and must keep
// them alive until CreateFixture, which clones the one in use.
b2FixtureDef FixtureDef(const ColliderDesc2D& desc, b2CircleShape& circle, b2EdgeShape& edge) {
    b2FixtureDef def;
    if (desc.shape == ColliderShape2D::Circle) {
        circle.m_radius = desc.radius;
        circle.m_p = ToB2(desc.offset);
        def.shape = &circle;
    } else {
        // Two-sided: an edge blocks from both sides (a chain would from one only).
        edge.SetTwoSided(ToB2(desc.edgeStart), ToB2(desc.edgeEnd));
        def.shape = &edge;
    }
    def.friction = desc.material.friction;
    def.restitution = desc.material.bounciness;
    def.isSensor = desc.isTrigger;
    return def;
}

}  // namespace

struct PhysicsWorld2D::Impl {
    b2World world{b2Vec2(0.0f, 0.0f)};
    int velocityIterations = 8;
    int positionIterations = 3;
    std::size_t steps = 0;
    // True only while Dispatch runs: Step refuses then, and Destroy queues instead of freeing.
    bool inCallbacks = false;
    std::vector<std::unique_ptr<Collider2D>> colliders;  // creation order
    std::vector<std::unique_ptr<RigidBody2D>> bodies;    // creation order
    // Holds a collider at most once, since Destroy checks the pendingDestroy flag before adding
    // it; a second entry would be freed twice.
    std::vector<Collider2D*> pendingDestroy;
    std::vector<Pair> solidPairs;    // touching after the last step, sorted
    std::vector<Pair> triggerPairs;  // overlapping after the last step, sorted
    // Reused every step.
    std::vector<Pair> nowSolid;
    std::vector<Pair> nowTrigger;
    std::vector<BeginEvent> begins;
    std::vector<Pair> enters;
    std::vector<Pair> exits;

    Collider2D& AddCollider(b2Body* body, const ColliderDesc2D& desc, RigidBody2D* attached, float density) {
        auto state = std::make_unique<Detail::ColliderState2D>();
        state->id = gNextColliderId.fetch_add(1);
        state->name = desc.name;
        state->shape = desc.shape;
        state->radius = desc.shape == ColliderShape2D::Circle ? desc.radius : 0.0f;
        state->world = this;
        state->body = body;
        state->attached = attached;
        b2CircleShape circle;
        b2EdgeShape edge;
        b2FixtureDef def = FixtureDef(desc, circle, edge);
        def.density = density;
        Detail::ColliderState2D* raw = state.get();
        // The wrapper comes first because its address goes into the fixture definition, which
        // CreateFixture copies; raw still reaches the state after ownership has moved into the
        // wrapper.
        colliders.push_back(std::unique_ptr<Collider2D>(new Collider2D(std::move(state))));
        Collider2D* collider = colliders.back().get();
        def.userData.pointer = reinterpret_cast<uintptr_t>(collider);
        raw->fixture = body->CreateFixture(&def);
        return *collider;
    }

    void ForgetPairsOf(const Collider2D* c) {
        auto involves = [c](const Pair& p) { return p.a == c || p.b == c; };
        std::erase_if(solidPairs, involves);
        std::erase_if(triggerPairs, involves);
    }

    // Frees the Box2D body, then the wrappers. The pairs go first because sorting and comparing
    // them reads collider ids; forgetting them also means no exit event follows.
    void DestroyNow(Collider2D* collider) {
        ForgetPairsOf(collider);
        Detail::ColliderState2D& s = collider->State();
        // Read before the collider is erased, as s lives inside it.
        RigidBody2D* body = s.attached;
        world.DestroyBody(s.body);
        std::erase_if(colliders, [collider](const auto& p) { return p.get() == collider; });
        if (body != nullptr) {
            std::erase_if(bodies, [body](const auto& p) { return p.get() == body; });
        }
    }

    // Splits the contacts that touch now into solid and trigger pairs and works out what changed.
    // With trigger pairs (1,2) and (1,3) before, and (1,3) and (2,4) now, exits gets (1,2) and
    // enters gets (2,4).
    void CollectPairs() {
        nowSolid.clear();
        nowTrigger.clear();
        for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) {
            // Box2D keeps a contact as soon as the bounding boxes overlap, so the shapes
            // themselves may still be apart.
            if (!c->IsTouching()) {
                continue;
            }
            Collider2D* ca = Detail::ColliderOf(c->GetFixtureA());
            Collider2D* cb = Detail::ColliderOf(c->GetFixtureB());
            // Fixture order is Box2D's choice; putting the lower id first gives a pair one form,
            // so it compares equal from step to step.
            Pair p = ca->Id() < cb->Id() ? Pair{ca, cb} : Pair{cb, ca};
            const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
            if (trigger) {
                nowTrigger.push_back(p);
                continue;
            }
            nowSolid.push_back(p);
            // solidPairs still holds the previous step here, sorted as the search requires.
            if (!std::binary_search(solidPairs.begin(), solidPairs.end(), p)) {
                begins.push_back(MakeBegin(c, p));
            }
        }
        std::sort(nowSolid.begin(), nowSolid.end());
        std::sort(nowTrigger.begin(), nowTrigger.end());
        std::sort(begins.begin(), begins.end(), [](const BeginEvent& x, const BeginEvent& y) {
            return Pair{x.a, x.b} < Pair{y.a, y.b};
        });
        std::set_difference(triggerPairs.begin(), triggerPairs.end(), nowTrigger.begin(), nowTrigger.end(),
                            std::back_inserter(exits));
        std::set_difference(nowTrigger.begin(), nowTrigger.end(), triggerPairs.begin(), triggerPairs.end(),
                            std::back_inserter(enters));
        solidPairs.swap(nowSolid);
        triggerPairs.swap(nowTrigger);
    }

    // Velocities are taken from the step's start because the solver has already changed the
    // current ones. If a moved at (3,0) and b is static, a is given (3,0) and b (-3,0); the
    // normals are opposite in the same way, each pointing towards the side that receives it.
    static BeginEvent MakeBegin(b2Contact* c, const Pair& p) {
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B.
        const bool aIsFixtureA = Detail::ColliderOf(c->GetFixtureA()) == p.a;
        const Vector2 towardsA = aIsFixtureA ? FromB2(-wm.normal) : FromB2(wm.normal);
        const Vector2 point = c->GetManifold()->pointCount > 0 ? FromB2(wm.points[0]) : Vector2{};
        auto startVelocity = [](const Collider2D* col) {
            const RigidBody2D* rb = col->AttachedBody();
            return rb != nullptr ? rb->VelocityAtStepStart() : Vector2{};
        };
        const Vector2 relA = startVelocity(p.a) - startVelocity(p.b);
        return {p.a, p.b, Collision2D{p.b, relA, point, towardsA}, Collision2D{p.a, -relA, point, -towardsA}};
    }

    // A collider destroyed during the callbacks stays in memory until they have all run, so its
    // flag can still be read and its remaining events skipped.
    static bool Live(const Collider2D* c) { return !c->State().pendingDestroy; }

    void Dispatch() {
        inCallbacks = true;
        for (const BeginEvent& e : begins) {
            if (Live(e.a) && Live(e.b) && e.a->onCollisionEnter) {
                Guarded("collision enter", *e.a, [&] { e.a->onCollisionEnter(e.forA); });
            }
            // Checked again because a's handler may have destroyed either collider.
            if (Live(e.a) && Live(e.b) && e.b->onCollisionEnter) {
                Guarded("collision enter", *e.b, [&] { e.b->onCollisionEnter(e.forB); });
            }
        }
        auto both = [](const std::vector<Pair>& pairs, std::function<void(Collider2D&, Collider2D&)> call) {
            for (const Pair& p : pairs) {
                if (Live(p.a) && Live(p.b)) {
                    call(*p.a, *p.b);
                }
                if (Live(p.a) && Live(p.b)) {
                    call(*p.b, *p.a);
                }
            }
        };
        both(exits, [](Collider2D& self, Collider2D& other) {
            if (self.onTriggerExit) {
                Guarded("trigger exit", self, [&] { self.onTriggerExit(other); });
            }
        });
        both(enters, [](Collider2D& self, Collider2D& other) {
            if (self.onTriggerEnter) {
                Guarded("trigger enter", self, [&] { self.onTriggerEnter(other); });
            }
        });
        // Stays go over a copy: a callback may change a collider's kind or destroy one.
        stays = triggerPairs;
        both(stays, [](Collider2D& self, Collider2D& other) {
            if (self.onTriggerStay) {
                Guarded("trigger stay", self, [&] { self.onTriggerStay(other); });
            }
        });
        inCallbacks = false;
        begins.clear();
        enters.clear();
        exits.clear();
    }
    std::vector<Pair> stays;
};

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Box2D frees bodies and fixtures with the world; our wrappers go first.
    impl_->colliders.clear();
    impl_->bodies.clear();
}

void PhysicsWorld2D::SetGravity(Vector2 gravity) {
    impl_->world.SetGravity(ToB2(gravity));
}
Vector2 PhysicsWorld2D::Gravity() const {
    return FromB2(impl_->world.GetGravity());
}

// Values below 1 are raised to 1, so SetIterations(0, 5) gives 1 and 5.
void PhysicsWorld2D::SetIterations(int velocityIterations, int positionIterations) {
    impl_->velocityIterations = std::max(1, velocityIterations);
    impl_->positionIterations = std::max(1, positionIterations);
}

std::size_t PhysicsWorld2D::Step(float dt) {
    Impl& w = *impl_;
    // NaN compares false with dt <= 0.0f, so the finite test has to catch it.
    if (!std::isfinite(dt) || dt <= 0.0f) {
        Detail::LogPhysicsError("Step refused a time step of " + std::to_string(dt));
        return w.steps;
    }
    // A nested step would add to and clear the event lists that Dispatch is still walking.
    if (w.inCallbacks) {
        Detail::LogPhysicsError("Step called from inside the world's callbacks; ignored");
        return w.steps;
    }
    if (onBeforeStep) {
        onBeforeStep();
    }
    // Taken after onBeforeStep so velocities set there count, and before the solver, which changes
    // them on impact.
    for (const auto& body : w.bodies) {
        body->State().stepStartVelocity = body->State().body->GetLinearVelocity();
    }
    w.world.Step(dt, w.velocityIterations, w.positionIterations);
    ++w.steps;
    w.CollectPairs();
    if (onAfterStep) {
        onAfterStep();
    }
    w.Dispatch();
    std::vector<Collider2D*> pending;
    pending.swap(w.pendingDestroy);
    for (Collider2D* c : pending) {
        w.DestroyNow(c);
    }
    return w.steps;
}

std::size_t PhysicsWorld2D::StepCount() const {
    return impl_->steps;
}

Collider2D& PhysicsWorld2D::CreateCollider(const ColliderDesc2D& desc, Vector2 position, float angleDegrees) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(position);
    def.angle = angleDegrees * Detail::kDegToRad;
    b2Body* body = impl_->world.CreateBody(&def);
    return impl_->AddCollider(body, desc, nullptr, 0.0f);
}

RigidBody2D& PhysicsWorld2D::CreateBody(const BodyDesc2D& desc, const ColliderDesc2D& collider) {
    b2BodyDef def;
    def.type = desc.type == BodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = ToB2(desc.position);
    def.angle = desc.angle * Detail::kDegToRad;
    def.linearVelocity = ToB2(desc.velocity);
    def.linearDamping = desc.linearDrag;
    def.angularDamping = desc.angularDrag;
    def.fixedRotation = desc.fixedRotation;
    def.bullet = desc.continuous;
    def.allowSleep = desc.allowSleep;
    b2Body* body = impl_->world.CreateBody(&def);

    auto state = std::make_unique<Detail::BodyState2D>();
    state->world = impl_.get();
    state->body = body;
    state->mass = desc.mass;
    impl_->bodies.push_back(std::unique_ptr<RigidBody2D>(new RigidBody2D(std::move(state))));
    RigidBody2D* rb = impl_->bodies.back().get();
    // The mass is spread over the circle's area; an edge body gets it as a point mass.
    const float area =
        collider.shape == ColliderShape2D::Circle ? 3.14159265f * collider.radius * collider.radius : 0.0f;
    // For mass 2 and radius 0.5 the area is about 0.785 and the density about 2.55, from which
    // Box2D computes a mass of 2 again.
    const float density = area > 0.0f ? desc.mass / area : 0.0f;
    Collider2D& c = impl_->AddCollider(body, collider, rb, density);
    // Completes the link in both directions: Destroy starts from either wrapper and needs the
    // other.
    rb->State().collider = &c;
    // Without area the density is 0 and gives no mass, so mass and inertia are set directly: mass
    // 2 gets an inertia of 0.02. Box2D ignores this for a kinematic body.
    if (area <= 0.0f) {
        b2MassData mass{desc.mass, b2Vec2(0.0f, 0.0f), desc.mass * 0.01f};
        body->SetMassData(&mass);
    }
    return *rb;
}

void PhysicsWorld2D::Destroy(Collider2D& collider) {
    if (collider.State().attached != nullptr) {
        Destroy(*collider.State().attached);
        return;
    }
    if (collider.State().pendingDestroy) {
        return;
    }
    // The wrapper must outlive the callbacks, whose event lists still point to it. Outside them it
    // is freed at once and the reference is dead on return.
    if (impl_->inCallbacks) {
        collider.State().pendingDestroy = true;
        impl_->pendingDestroy.push_back(&collider);
        return;
    }
    impl_->DestroyNow(&collider);
}

void PhysicsWorld2D::Destroy(RigidBody2D& body) {
    // The flag sits on the collider for both overloads, as that is what Live tests.
    Collider2D* c = body.State().collider;
    if (c->State().pendingDestroy) {
        return;
    }
    if (impl_->inCallbacks) {
        c->State().pendingDestroy = true;
        impl_->pendingDestroy.push_back(c);
        return;
    }
    impl_->DestroyNow(c);
}

namespace {

// Gathers broad-phase candidates whose bounding boxes meet the query box; returning true asks
// Box2D to go on to the next fixture.
class Collect : public b2QueryCallback {
  public:
    explicit Collect(QueryTriggers2D triggers) : triggers_(triggers) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (triggers_ == QueryTriggers2D::Ignore && fixture->IsSensor()) {
            return true;
        }
        Collider2D* c = Detail::ColliderOf(fixture);
        if (!c->State().pendingDestroy) {
            found.push_back(c);
        }
        return true;
    }
    std::vector<Collider2D*> found;

  private:
    QueryTriggers2D triggers_;
};

// Box2D's tree reports fixtures in an order that depends on its layout, so results are sorted by
// id.
void ByCreation(std::vector<Collider2D*>& list) {
    std::sort(list.begin(), list.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->Id() < b->Id(); });
}

}  // namespace

// The box is only a first cut. For radius 1 at the origin, a tiny collider at (0.9, 0.9) lies in
// the box but about 1.27 from the centre, so the shape test drops it.
std::vector<Collider2D*> PhysicsWorld2D::OverlapCircle(Vector2 center, float radius,
                                                       QueryTriggers2D triggers) const {
    Collect collect(triggers);
    b2AABB box;
    box.lowerBound = ToB2(center - Vector2{radius, radius});
    box.upperBound = ToB2(center + Vector2{radius, radius});
    impl_->world.QueryAABB(&collect, box);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at;
    at.Set(ToB2(center), 0.0f);
    std::vector<Collider2D*> out;
    for (Collider2D* c : collect.found) {
        b2Fixture* f = c->State().fixture;
        if (!f->GetBody()->IsEnabled()) {
            continue;
        }
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) {
            out.push_back(c);
        }
    }
    ByCreation(out);
    return out;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPoint(Vector2 point, QueryTriggers2D triggers) const {
    Collect collect(triggers);
    b2AABB box;
    // Gives the search box a small extent; the collider's own OverlapPoint makes the decision.
    constexpr float kPad = 1e-4f;
    box.lowerBound = ToB2(point - Vector2{kPad, kPad});
    box.upperBound = ToB2(point + Vector2{kPad, kPad});
    impl_->world.QueryAABB(&collect, box);
    std::vector<Collider2D*> out;
    for (Collider2D* c : collect.found) {
        if (c->State().fixture->GetBody()->IsEnabled() && c->OverlapPoint(point)) {
            out.push_back(c);
        }
    }
    ByCreation(out);
    return out;
}

// Colliders waiting for a deferred destroy still count.
std::size_t PhysicsWorld2D::ColliderCount() const {
    return impl_->colliders.size();
}
std::size_t PhysicsWorld2D::BodyCount() const {
    return impl_->bodies.size();
}

}  // namespace Korvell::Engine::Physics2D
