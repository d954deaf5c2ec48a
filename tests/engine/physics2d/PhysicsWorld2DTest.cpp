// The 2D world on its own: rails, triggers, contact events, queries, forces, body kinds
// and determinism, observed through what callbacks and bodies report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/physics2d/PhysicsWorld2D.h"

namespace Korvell::Engine::Physics2D {
namespace {

// At 0.02 s a step, 50 steps make one simulated second, so 40 steps at speed 3 carry a free ball
// 2.4 units.
constexpr float kDt = 0.02f;

// The shape field is left alone, so this relies on the descriptor's default being a circle.
ColliderDesc2D Circle(float radius, const std::string& name, bool trigger = false, float bounce = 0.0f) {
    ColliderDesc2D d;
    d.radius = radius;
    d.name = name;
    d.isTrigger = trigger;
    d.material.bounciness = bounce;
    return d;
}

ColliderDesc2D Edge(Vector2 a, Vector2 b, float bounce = 0.0f) {
    ColliderDesc2D d;
    d.shape = ColliderShape2D::Edge;
    d.edgeStart = a;
    d.edgeEnd = b;
    d.name = "rail";
    d.material.bounciness = bounce;
    return d;
}

// The 0.2 radius enters the distances used below: against a circle of radius 0.5, touching starts
// when the centres are 0.7 apart. Mass, drag and sleeping keep the descriptor's defaults.
RigidBody2D& Ball(PhysicsWorld2D& w, Vector2 at, Vector2 velocity, float bounce = 0.0f, const std::string& name = "ball") {
    BodyDesc2D b;
    b.position = at;
    b.velocity = velocity;
    return w.CreateBody(b, Circle(0.2f, name, false, bounce));
}

void Steps(PhysicsWorld2D& w, int n) {
    for (int i = 0; i < n; ++i) {
        w.Step(kDt);
    }
}

// startY and velocityY need opposite signs, otherwise the ball flies away from the rail and the
// test proves nothing.
struct RailCase {
    const char* name;
    float startY;
    float velocityY;
};

class RailTest : public ::testing::TestWithParam<RailCase> {};

// One rail segment along y = 0: a ball coming from either side bounces off it and never
// crosses (a one-sided chain would let one of them through).
TEST_P(RailTest, EdgeBlocksFromBothSides) {
    const RailCase c = GetParam();
    PhysicsWorld2D w;
    w.CreateCollider(Edge({-5, 0}, {5, 0}, 1.0f));
    RigidBody2D& ball = Ball(w, {0, c.startY}, {0, c.velocityY}, 1.0f);
    for (int i = 0; i < 100; ++i) {
        w.Step(kDt);
        // The product stays positive while the ball is on the side it started from: from -1, a
        // height of -0.2 gives 0.2 and a height of 0.1 gives -0.1. Checking after each step
        // catches a crossing that a later return would hide.
        ASSERT_GT(ball.Position().y * c.startY, 0.0f) << "crossed the rail at step " << i;
    }
    EXPECT_GT(ball.Velocity().y * c.startY, 0.0f) << "moves away from the rail after the bounce";
}

// The last argument turns the case name into the test's suffix; googletest needs those suffixes to
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Sides, RailTest,
                         ::testing::Values(RailCase{"FromBelow", -1.0f, 8.0f}, RailCase{"FromAbove", 1.0f, -8.0f}),
                         [](const ::testing::TestParamInfo<RailCase>& p) { return std::string(p.param.name); });

TEST(PhysicsWorld2DTest, TriggerReportsEnterOnceStayEveryStepAndExitOnce) {
    PhysicsWorld2D w;
    Collider2D& zone = w.CreateCollider(Circle(0.5f, "zone", true), {0, 0});
    // The ball overlaps the zone between x = -0.7 and 0.7. At 0.08 a step, 80 steps take it from
    // -2 to 4.4, which leaves ample room for the exit.
    RigidBody2D& ball = Ball(w, {-2, 0}, {4, 0});
    std::vector<std::string> log;
    zone.onTriggerEnter = [&](Collider2D& o) { log.push_back("enter:" + o.Name()); };
    zone.onTriggerStay = [&](Collider2D& o) { log.push_back("stay:" + o.Name()); };
    zone.onTriggerExit = [&](Collider2D& o) { log.push_back("exit:" + o.Name()); };
    int ballSide = 0;
    ball.GetCollider().onTriggerStay = [&](Collider2D& o) { ballSide += o.Name() == "zone" ? 1 : 0; };
    std::vector<std::size_t> stepsWithStay;
    for (int i = 0; i < 80; ++i) {
        // Remembering the log's length lets the loop below count just the entries this step added.
        const std::size_t before = log.size();
        w.Step(kDt);
        int staysThisStep = 0;
        for (std::size_t k = before; k < log.size(); ++k) {
            staysThisStep += log[k] == "stay:ball" ? 1 : 0;
        }
        ASSERT_LE(staysThisStep, 1) << "one stay per step";
    }
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "enter:ball");
    EXPECT_EQ(log[1], "stay:ball") << "the step of the enter has its stay";
    EXPECT_EQ(log.back(), "exit:ball");
    const auto stays = std::count(log.begin(), log.end(), std::string("stay:ball"));
    // With the first entry an enter and the last an exit, this rules out a second enter or exit
    // hidden among the stays.
    EXPECT_EQ(static_cast<std::size_t>(stays), log.size() - 2);
    EXPECT_EQ(ballSide, stays) << "both sides of the pair hear the stay";
    // The ball passed straight through: a trigger pushes nothing.
    EXPECT_FLOAT_EQ(ball.Velocity().x, 4.0f);
}

TEST(PhysicsWorld2DTest, SolidColliderMadeTriggerAtRunTimeLetsBodiesThroughAndBack) {
    PhysicsWorld2D w;
    Collider2D& wall = w.CreateCollider(Edge({1, -5}, {1, 5}));
    RigidBody2D& ball = Ball(w, {0, 0}, {3, 0});
    // The switch comes before the first step, so the ball never meets the edge as a solid.
    wall.SetTrigger(true);
    Steps(w, 40);
    EXPECT_GT(ball.Position().x, 1.5f) << "passed the trigger";
    wall.SetTrigger(false);
    ball.SetVelocity({-3, 0});
    Steps(w, 40);
    // From about 2.4, an unhindered ball would be back near 0 after these 40 steps; the edge at x
    // = 1 has to hold it on the right.
    EXPECT_GT(ball.Position().x, 1.0f) << "stopped by the solid wall again";
}

TEST(PhysicsWorld2DTest, TouchingPairTurnedTriggerReportsTriggerEnterWithoutANewCollision) {
    PhysicsWorld2D w;
    Collider2D& pad = w.CreateCollider(Circle(0.5f, "pad"), {0, 0});
    RigidBody2D& ball = Ball(w, {-1, 0}, {2, 0});
    int collisions = 0, triggerEnters = 0;
    ball.GetCollider().onCollisionEnter = [&](const Collision2D&) { ++collisions; };
    ball.GetCollider().onTriggerEnter = [&](Collider2D&) { ++triggerEnters; };
    ball.SetLinearDrag(0.0f);
    Steps(w, 30);
    ASSERT_EQ(collisions, 1);
    // Push it into the pad again and make the pad a trigger while they touch.
    ball.SetPosition({-0.69f, 0});
    // At -0.69 the pair overlaps by 0.01, as the radii add up to 0.7. The hit had no bounce and
    // left them in touch, so the next step must continue the old contact; a fresh one would raise
    // the collision count to 2.
    ball.SetVelocity({0.5f, 0});
    w.Step(kDt);
    pad.SetTrigger(true);
    Steps(w, 3);
    EXPECT_EQ(triggerEnters, 1);
    EXPECT_EQ(collisions, 1);
}

TEST(PhysicsWorld2DTest, CollisionBeginGivesImpactVelocityNormalAndBothSides) {
    PhysicsWorld2D w;
    Collider2D& post = w.CreateCollider(Circle(0.3f, "post"), {0, 0});
    RigidBody2D& ball = Ball(w, {-1, 0}, {5, 0}, 0.5f);
    std::vector<Collision2D> seen;
    std::vector<Collision2D> postSeen;
    // The collisions are copied out of the callbacks and compared once stepping is over.
    ball.GetCollider().onCollisionEnter = [&](const Collision2D& c) { seen.push_back(c); };
    post.onCollisionEnter = [&](const Collision2D& c) { postSeen.push_back(c); };
    Steps(w, 20);
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(postSeen.size(), 1u);
    EXPECT_EQ(seen[0].other, &post);
    EXPECT_EQ(postSeen[0].other, &ball.GetCollider());
    // The speed before the solver separated them, not the bounce.
    EXPECT_NEAR(seen[0].relativeVelocity.x, 5.0f, 1e-4f);
    EXPECT_NEAR(seen[0].normal.x, -1.0f, 1e-4f) << "points from the post towards the ball";
    // Each side gets its own velocity minus the other's: 5 - 0 for the ball, 0 - 5 for the post.
    // The normal flips in the same way.
    EXPECT_NEAR(postSeen[0].relativeVelocity.x, -5.0f, 1e-4f);
    EXPECT_NEAR(postSeen[0].normal.x, 1.0f, 1e-4f);
    // The contact lies on the post's surface, 0.3 to the left of its centre.
    EXPECT_NEAR(seen[0].point.x, -0.3f, 0.05f);
}

TEST(PhysicsWorld2DTest, CurrentContactsListTheRailWithItsNormalWhileTouching) {
    PhysicsWorld2D w;
    w.SetGravity({0, -10});
    Collider2D& rail = w.CreateCollider(Edge({-5, 0}, {5, 0}));
    RigidBody2D& ball = Ball(w, {0, 0.5f}, {});
    std::vector<ContactPoint2D> contacts;
    EXPECT_EQ(ball.GetCollider().GetContacts(contacts), 0);
    // The ball has 0.3 to fall before it touches, about a quarter of a second at gravity 10; the
    // 1.2 s simulated here leave it time to settle.
    Steps(w, 60);
    ASSERT_EQ(ball.GetCollider().GetContacts(contacts), 1);
    EXPECT_EQ(contacts[0].other, &rail);
    EXPECT_NEAR(contacts[0].normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(contacts[0].point.y, 0.0f, 0.02f);
    // No step follows, so the contact must vanish at once. The vector still holds the rail from
    // the previous call, and finding it empty shows that GetContacts clears old results.
    ball.GetCollider().SetTrigger(true);
    EXPECT_EQ(ball.GetCollider().GetContacts(contacts), 0) << "a trigger has no contacts";
    EXPECT_TRUE(contacts.empty());
}

TEST(PhysicsWorld2DTest, KinematicBodyIsNotPushedAndRegainsItsMassWhenDynamic) {
    PhysicsWorld2D w;
    RigidBody2D& target = Ball(w, {0, 0}, {});
    RigidBody2D& hitter = Ball(w, {-1, 0}, {4, 0});
    target.SetKinematic(true);
    Steps(w, 30);
    // Exact equality is intended: a kinematic body must not shift even by a rounding error when it
    // is hit.
    EXPECT_EQ(target.Position().x, 0.0f);
    EXPECT_EQ(target.Velocity().x, 0.0f);
    EXPECT_LT(hitter.Position().x, 0.0f);
    // Dynamic again, with the same mass: an equal ball hitting it head on hands over its speed.
    target.SetKinematic(false);
    hitter.SetPosition({-1, 0});
    hitter.SetVelocity({4, 0});
    Steps(w, 30);
    // Neither ball bounces, so equal masses share the momentum and each ends near 2. A target
    // still without a finite mass would stay at 0.
    EXPECT_GT(target.Velocity().x, 0.5f);
    EXPECT_FLOAT_EQ(target.Mass(), 1.0f);
}

TEST(PhysicsWorld2DTest, ContinuousForceActsOverTheNextStepOnly) {
    PhysicsWorld2D w;
    BodyDesc2D b;
    b.mass = 2.0f;
    RigidBody2D& body = w.CreateBody(b, Circle(0.2f, "b"));
    body.AddForce({10, 0});
    w.Step(kDt);
    // 10 / 2 gives an acceleration of 5, and over 0.02 s a speed of 0.1. A force kept for the
    // second step would make it 0.2.
    EXPECT_NEAR(body.Velocity().x, 10.0f / 2.0f * kDt, 1e-6f);
    const float after = body.Velocity().x;
    w.Step(kDt);
    EXPECT_FLOAT_EQ(body.Velocity().x, after);
}

TEST(PhysicsWorld2DTest, BodyAtRestFallsAsleepAndAVelocityWakesIt) {
    PhysicsWorld2D w;
    RigidBody2D& body = Ball(w, {0, 0}, {});
    Steps(w, 40);
    EXPECT_TRUE(body.IsSleeping());
    // No step runs between this call and the check, so setting the velocity itself has to wake the
    // body.
    body.SetVelocity({1, 0});
    EXPECT_FALSE(body.IsSleeping());
}

TEST(PhysicsWorld2DTest, QueriesSkipTriggersUnlessAskedAndKeepCreationOrder) {
    PhysicsWorld2D w;
    Collider2D& solid = w.CreateCollider(Circle(0.3f, "solid"), {0, 0});
    Collider2D& zone = w.CreateCollider(Circle(0.3f, "zone", true), {0.2f, 0});
    w.CreateCollider(Circle(0.3f, "far"), {5, 0});
    // The world is never stepped in this test: queries must see colliders as soon as they are
    // created.
    EXPECT_EQ(w.OverlapCircle({0.1f, 0}, 0.1f), std::vector<Collider2D*>({&solid}));
    EXPECT_EQ(w.OverlapCircle({0.1f, 0}, 0.1f, QueryTriggers2D::Include), std::vector<Collider2D*>({&solid, &zone}));
    // x = 0.45 is outside the solid, which ends at 0.3, but inside the zone, which reaches 0.5.
    EXPECT_EQ(w.OverlapPoint({0.45f, 0}), std::vector<Collider2D*>{});
    EXPECT_EQ(w.OverlapPoint({0.45f, 0}, QueryTriggers2D::Include), std::vector<Collider2D*>({&zone}));
    EXPECT_TRUE(w.OverlapCircle({2.5f, 0}, 1.0f).empty());
    // Circles just apart do not overlap; just touching-in do.
    EXPECT_TRUE(w.OverlapCircle({0.61f, 2.0f}, 0.3f).empty());
    EXPECT_EQ(w.OverlapCircle({0, 0.59f}, 0.3f), std::vector<Collider2D*>({&solid}));
}

TEST(PhysicsWorld2DTest, MaterialsDecideTheBounce) {
    for (float bounce : {0.0f, 1.0f}) {
        SCOPED_TRACE(bounce);
        PhysicsWorld2D w;
        // Rail and ball get the same bounciness, so the expected result does not hinge on how two
        // different values would be combined.
        w.CreateCollider(Edge({1, -5}, {1, 5}, bounce));
        RigidBody2D& ball = Ball(w, {0, 0}, {4, 0}, bounce);
        Steps(w, 30);
        if (bounce == 0.0f) {
            EXPECT_NEAR(ball.Velocity().x, 0.0f, 1e-3f);
        } else {
            EXPECT_NEAR(ball.Velocity().x, -4.0f, 0.05f);
        }
    }
}

TEST(PhysicsWorld2DTest, DestroyInsideACallbackWaitsForTheOtherCallbacks) {
    PhysicsWorld2D w;
    Collider2D& zone = w.CreateCollider(Circle(0.5f, "zone", true), {0, 0});
    RigidBody2D& ball = Ball(w, {0, 0}, {});
    int zoneStays = 0;
    // The request arrives while the step's events are still being delivered, so the ball has to
    // stay valid until that delivery is over.
    ball.GetCollider().onTriggerStay = [&](Collider2D&) { w.Destroy(ball); };
    zone.onTriggerStay = [&](Collider2D&) { ++zoneStays; };
    // One step is enough to remove the ball; the other two would push zoneStays above 1 if the
    // pair outlived it.
    Steps(w, 3);
    EXPECT_EQ(w.BodyCount(), 0u);
    EXPECT_EQ(w.ColliderCount(), 1u);
    // The zone (made first) heard the first stay before the ball's own callback asked for
    // the destroy; nothing after it.
    EXPECT_EQ(zoneStays, 1);
}

TEST(PhysicsWorld2DTest, StepRefusesBadTimeSteps) {
    PhysicsWorld2D w;
    RigidBody2D& ball = Ball(w, {0, 0}, {1, 0});
    EXPECT_EQ(w.Step(0.0f), 0u);
    EXPECT_EQ(w.Step(-1.0f), 0u);
    // Every comparison with NaN is false, so a plain "dt <= 0" test would let this one through.
    EXPECT_EQ(w.Step(std::nanf("")), 0u);
    EXPECT_EQ(ball.Position().x, 0.0f);
    EXPECT_EQ(w.Step(kDt), 1u);
}

// A small break: 19 coins in a ring, a striker shot into them, rails around.
void BuildBreak(PhysicsWorld2D& w, std::vector<RigidBody2D*>& bodies) {
    const float h = 3.0f;
    // The four edges run corner to corner, each starting where the previous one ended, and so
    // close the square.
    w.CreateCollider(Edge({-h, -h}, {h, -h}, 0.6f));
    w.CreateCollider(Edge({h, -h}, {h, h}, 0.6f));
    w.CreateCollider(Edge({h, h}, {-h, h}, 0.6f));
    w.CreateCollider(Edge({-h, h}, {-h, -h}, 0.6f));
    for (int i = 0; i < 19; ++i) {
        // Coin 0 is the centre, 1 to 6 form the inner ring and 7 to 18 the outer one. Coin 9, for
        // example, gets k = 2 of 12 slots, so 60 degrees at radius 0.66. Neighbours are at least
        // 0.33 apart, just over the coin diameter of 0.32, so nothing overlaps at the start.
        const float ring = i == 0 ? 0.0f : (i <= 6 ? 0.33f : 0.66f);
        const int slots = i == 0 ? 1 : (i <= 6 ? 6 : 12);
        const int k = i == 0 ? 0 : (i <= 6 ? i - 1 : i - 7);
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(slots);
        BodyDesc2D b;
        b.position = {ring * std::cos(a), ring * std::sin(a)};
        b.linearDrag = 0.8f;
        bodies.push_back(&w.CreateBody(b, Circle(0.16f, "coin", false, 0.5f)));
    }
    BodyDesc2D s;
    s.position = {0.05f, -2.2f};
    // At 14 the striker covers 0.28 in a step, more than its own radius, hence the continuous flag
    // below. The small sideways offset and speed keep the break from being symmetric.
    s.velocity = {0.3f, 14.0f};
    s.linearDrag = 0.8f;
    s.continuous = true;
    // The striker goes in last, as index 19; the coin check in the determinism test relies on
    // that.
    bodies.push_back(&w.CreateBody(s, Circle(0.2f, "striker", false, 0.5f)));
}

TEST(PhysicsWorld2DTest, TwoWorldsBuiltAndSteppedAlikeEndBitIdentical) {
    PhysicsWorld2D a, b;
    std::vector<RigidBody2D*> ba, bb;
    BuildBreak(a, ba);
    BuildBreak(b, bb);
    Steps(a, 300);
    Steps(b, 300);
    ASSERT_EQ(ba.size(), bb.size());
    bool moved = false;
    for (std::size_t i = 0; i < ba.size(); ++i) {
        const Vector2 pa = ba[i]->Position(), pb = bb[i]->Position();
        const Vector2 va = ba[i]->Velocity(), vb = bb[i]->Velocity();
        // Comparing bytes is stricter than ==, which would accept 0.0 against -0.0.
        EXPECT_EQ(std::memcmp(&pa, &pb, sizeof pa), 0) << "body " << i;
        EXPECT_EQ(std::memcmp(&va, &vb, sizeof va), 0) << "body " << i;
        const float angleA = ba[i]->Angle(), angleB = bb[i]->Angle();
        EXPECT_EQ(std::memcmp(&angleA, &angleB, sizeof angleA), 0) << "body " << i;
        // Coins start at most 0.66 from the centre, so one beyond 0.7 has moved. Without this, two
        // worlds in which nothing happened would pass.
        moved = moved || (i < 19 && pa.magnitude() > 0.7f);
    }
    EXPECT_TRUE(moved) << "the break scattered the coins";
}

}  // namespace
}  // namespace Korvell::Engine::Physics2D
