// One step of the same 19-coin board (a break: striker shot into the pack, four two-sided
// rails, four pocket triggers) through physics2d and through bare Box2D. Each measured
// iteration runs a whole break of kSteps steps in both worlds, so the ratio counter
// (physics2d time / Box2D time) compares the same work; target ≤ 1.1.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics2d/PhysicsWorld2D.h"

namespace {

namespace P2 = Korvell::Engine::Physics2D;
using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;
// A whole break covers 300 * 0.02 = 6 simulated seconds.
constexpr int kSteps = 300;
constexpr float kHalf = 3.0f;
constexpr float kCoin = 0.15f;

struct Piece {
    b2Vec2 at;
    b2Vec2 velocity;
    float radius;
};

// BuildLayer and BuildBare both take their pieces from here, so a change to the start positions
// reaches both worlds alike. The pack is one centre coin and rings of 6 and 12: 1 + 6 + 12 = 19.
std::vector<Piece> Pieces() {
    std::vector<Piece> out{{{0, 0}, {0, 0}, kCoin}};
    for (int ring = 1; ring <= 2; ++ring) {
        const int n = 6 * ring;
        for (int i = 0; i < n; ++i) {
            // Ring 1 puts a coin every 60 degrees at radius 0.31, so neighbours are 0.31 apart
            // against a coin diameter of 0.30: the pack starts close but without overlaps.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            out.push_back({{0.31f * static_cast<float>(ring) * std::cos(a), 0.31f * static_cast<float>(ring) * std::sin(a)}, {0, 0}, kCoin});
        }
    }
    // Slightly off the centre line, so the break is not symmetric. At speed 12 it covers 0.24 in
    // one 0.02 s step, more than its own radius.
    out.push_back({{0.05f, -2.3f}, {0.2f, 12.0f}, 0.2f});  // the striker
    return out;  // 19 coins + striker
}

// Listed in order around the square: joining each corner to the next, with index 3 wrapping to 0,
// closes the board.
const b2Vec2 kCorners[4] = {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}};

void BuildLayer(P2::PhysicsWorld2D& w) {
    for (int i = 0; i < 4; ++i) {
        P2::ColliderDesc2D rail;
        rail.shape = P2::ColliderShape2D::Edge;
        rail.edgeStart = {kCorners[i].x, kCorners[i].y};
        rail.edgeEnd = {kCorners[(i + 1) % 4].x, kCorners[(i + 1) % 4].y};
        rail.material = {0.1f, 0.6f};
        w.CreateCollider(rail);
        P2::ColliderDesc2D pocket;
        pocket.radius = 0.24f;
        pocket.isTrigger = true;
        // 0.93 * 3 = 2.79 puts the centre 0.21 from both rails, so the 0.24 radius reaches just
        // past them.
        w.CreateCollider(pocket, {kCorners[i].x * 0.93f, kCorners[i].y * 0.93f});
    }
    for (const Piece& p : Pieces()) {
        P2::BodyDesc2D b;
        b.position = {p.at.x, p.at.y};
        b.velocity = {p.velocity.x, p.velocity.y};
        b.linearDrag = 1.2f;
        b.angularDrag = 2.0f;
        // True for the striker alone (0.2 > 0.15); BuildBare sets the bullet flag by the same
        // test.
        b.continuous = p.radius > kCoin;
        P2::ColliderDesc2D c;
        c.radius = p.radius;
        c.material = {0.1f, 0.6f};
        auto& body = w.CreateBody(b, c);
        // The handlers do next to nothing, but having them set makes event delivery part of the
        // layer's measured time. The bare world has no contact listener.
        body.GetCollider().onCollisionEnter = [](const P2::Collision2D& e) { benchmark::DoNotOptimize(e.point); };
        body.GetCollider().onTriggerStay = [](P2::Collider2D& o) { benchmark::DoNotOptimize(&o); };
    }
}

// Must stay in step with BuildLayer: a different damping, material or size here would make the
// ratio compare unequal work. Box2D clones a shape in CreateFixture, so the local shapes can be
// reused and go out of scope.
void BuildBare(b2World& w) {
    b2EdgeShape edge;
    b2CircleShape pocket;
    pocket.m_radius = 0.24f;
    for (int i = 0; i < 4; ++i) {
        b2BodyDef def;
        b2Body* rail = w.CreateBody(&def);
        edge.SetTwoSided(kCorners[i], kCorners[(i + 1) % 4]);
        b2FixtureDef f;
        f.shape = &edge;
        f.friction = 0.1f;
        f.restitution = 0.6f;
        rail->CreateFixture(&f);
        // Set only after the rail body was made from the same def: edge vertices are relative to
        // their body, which therefore has to sit at the origin.
        def.position = b2Vec2(kCorners[i].x * 0.93f, kCorners[i].y * 0.93f);
        b2Body* p = w.CreateBody(&def);
        b2FixtureDef pf;
        pf.shape = &pocket;
        pf.isSensor = true;
        p->CreateFixture(&pf);
    }
    for (const Piece& piece : Pieces()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = piece.at;
        def.linearVelocity = piece.velocity;
        def.linearDamping = 1.2f;
        def.angularDamping = 2.0f;
        def.bullet = piece.radius > kCoin;
        b2Body* b = w.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = piece.radius;
        b2FixtureDef f;
        f.shape = &circle;
        // Density is one over the circle's area, which gives each piece a mass of 1 whatever its
        // radius.
        f.density = 1.0f / (3.14159265f * piece.radius * piece.radius);
        f.friction = 0.1f;
        f.restitution = 0.6f;
        b->CreateFixture(&f);
    }
}

// Both worlds, one whole break each per iteration; counters give the per-step times and
// the ratio.
void Physics2dStepAgainstBareBox2d(benchmark::State& state) {
    double layer = 0, bare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<P2::PhysicsWorld2D>();
        BuildLayer(*w);
        auto b = std::make_unique<b2World>(b2Vec2(0, 0));
        BuildBare(*b);
        state.ResumeTiming();
        // The benchmark's own time spans both loops; these three clock readings split it into the
        // two worlds' shares.
        const auto t0 = Clock::now();
        for (int i = 0; i < kSteps; ++i) {
            w->Step(kStep);
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kSteps; ++i) {
            // 8 velocity and 3 position iterations.
            b->Step(kStep, 8, 3);
        }
        const auto t2 = Clock::now();
        layer += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
    }
    // Totals are divided by all steps run: 2 iterations are 600 steps, so 0.006 s in total would
    // show as 10 us per step.
    const double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["physics2d_us_per_step"] = layer / steps * 1e6;
    state.counters["box2d_us_per_step"] = bare / steps * 1e6;
    state.counters["ratio"] = bare > 0 ? layer / bare : 0;
}
BENCHMARK(Physics2dStepAgainstBareBox2d)->Unit(benchmark::kMillisecond);

// The board is never stepped, so each query sees the same start layout. The circle lies over the
// striker, whose centre is 0.05 away.
void OverlapCircleOverTheBoard(benchmark::State& state) {
    P2::PhysicsWorld2D w;
    BuildLayer(w);
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.OverlapCircle({0.1f, -2.3f}, 0.2f));
    }
}
BENCHMARK(OverlapCircleOverTheBoard);

}  // namespace

BENCHMARK_MAIN();
