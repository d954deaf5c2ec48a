/*
 * Checks an orthographic camera's conversion between screen pixels and world units, and the choice
 * of the main camera. The conversion depends on the screen size, so the test fixes it at 1000 ×
 * 2000 first.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"

namespace Korvell::Engine {
namespace {

class CameraTest : public Testing::EngineFixture {};

TEST_F(CameraTest, OrthographicCameraMapsScreenCornersToItsViewAndBack) {
    Platform::screen().SetSize(1000, 2000);
    GameObject* o = GameObject::Create("cam");
    o->transform().localPosition = {3, 4, -10};
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 5;

    // The z given is a distance from the camera: 10 in front of a camera at z -10 lands on the
    // world plane z 0.
    const Vector3 centre = cam->ScreenToWorldPoint({500, 1000, 10});
    EXPECT_NEAR(centre.x, 3, 1e-4f);
    EXPECT_NEAR(centre.y, 4, 1e-4f);
    EXPECT_NEAR(centre.z, 0, 1e-4f);
    const Vector3 topRight = cam->ScreenToWorldPoint({1000, 2000, 10});
    EXPECT_NEAR(topRight.x, 3 + 2.5f, 1e-4f);  // half height 5 × aspect 0.5
    EXPECT_NEAR(topRight.y, 4 + 5, 1e-4f);
    const Vector3 back = cam->WorldToScreenPoint({5.5f, 9, 0});
    EXPECT_NEAR(back.x, 1000, 1e-2f);
    EXPECT_NEAR(back.y, 2000, 1e-2f);
}

TEST_F(CameraTest, MainPrefersTheCameraTaggedMainCamera) {
    auto* first = GameObject::Create("a")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    GameObject* tagged = GameObject::Create("b");
    tagged->SetTag("MainCamera");
    auto* second = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), second);
    // The tag only gives preference among active cameras; with the tagged one inactive, the
    // untagged camera is chosen again.
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
}

}  // namespace
}  // namespace Korvell::Engine
