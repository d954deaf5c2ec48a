/*
 * Checks the arithmetic that places objects and values: parent and child transforms, quaternions
 * and animation curves. A world position is a local one passed through the parent's scale, then
 * its rotation, then its position, and the inverse calls undo those steps in reverse. The
 * transform tests need the engine fixture because they create objects; the quaternion and curve
 * tests work on plain values.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/support/EngineFixture.h"

namespace Korvell::Engine {
namespace {

using Testing::EngineFixture;

// Compares by component with a tolerance, since rotations leave small rounding errors.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, ChildWorldPositionGoesThroughParentScaleRotationAndPosition) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->SetParent(parent);
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localRotation = Quaternion::Euler(0, 0, 90);
    parent->transform().localScale = {2, 2, 2};
    child->transform().localPosition = {1, 0, 0};
    // (1,0) scaled to (2,0), turned 90° to (0,2), moved to (10,2).
    ExpectNear(child->transform().position(), {10, 2, 0});
    ExpectNear(parent->transform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});

    // Setting a world position solves for the local one: (10,4) less (10,0) is (0,4), turned back
    // 90° is (4,0), halved is (2,0).
    child->transform().SetPosition({10, 4, 0});
    ExpectNear(child->transform().localPosition, {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldValuesOrLocalValuesOnRequest) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().localPosition = {5, 5, 0};
    parent->transform().localRotation = Quaternion::Euler(0, 0, 30);
    GameObject* a = GameObject::Create("a");
    a->transform().localPosition = {1, 2, 0};
    // Keeping world values means the local ones are recomputed: the world angle stays 0 under a
    // parent turned by 30°, so the local rotation has to cancel it.
    a->SetParent(parent, true);
    ExpectNear(a->transform().position(), {1, 2, 0});
    EXPECT_NEAR(a->transform().eulerAngles().z, 0.0f, 1e-3f);

    GameObject* b = GameObject::Create("b");
    b->transform().localPosition = {1, 0, 0};
    // Here the local values are kept, so the object takes on the parent's 30° and moves in the
    // world.
    b->SetParent(parent, false);
    ExpectNear(b->transform().localPosition, {1, 0, 0});
    EXPECT_NEAR(b->transform().eulerAngles().z, 30.0f, 1e-3f);
}

TEST(QuaternionTest, EulerRoundTripsAndRotatesAboutTheViewAxis) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Vector3 e = q.eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.y, 20, 1e-3f);
    EXPECT_NEAR(e.z, 30, 1e-3f);
    // A positive angle about z turns the x axis towards the y axis.
    const Vector3 r = Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0};
    EXPECT_NEAR(r.x, 0, 1e-5f);
    EXPECT_NEAR(r.y, 1, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0, 45)), 45.0f, 1e-3f);
}

}  // namespace
}  // namespace Korvell::Engine

namespace Korvell::Engine {
namespace {

TEST(AnimationCurveTest, EasesBetweenKeysAndHoldsTheEnds) {
    const auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);  // slow end
    EXPECT_FLOAT_EQ(ease.Evaluate(2), 1);
    // Arguments are start time, start value, end time, end value: the slope is 4 / 2 = 2, so time
    // 0.5 gives 1.
    const auto line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

}  // namespace
}  // namespace Korvell::Engine
