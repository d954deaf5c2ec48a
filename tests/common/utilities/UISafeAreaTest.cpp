/*
 * Checks how a stretched panel is inset to keep clear of screen areas outside the safe area. Each
 * test sets the screen size and safe area first, builds the panel under a root rectangle, runs one
 * frame and reads the panel's offsets. Insets are in root units: screen pixels times root width
 * over screen width.
 */
#include <gtest/gtest.h>

#include "common/utilities/UISafeArea.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Korvell::Common::Utilities {
namespace {

class UISafeAreaTest : public Engine::Testing::EngineFixture {
  protected:
    // A full-width panel under a root rectangle `rootWidth` units wide.
    Engine::RectTransform* Panel(float rootWidth, float rootHeight) {
        Engine::GameObject* root = Engine::GameObject::Create("Canvas");
        auto* rootRect = root->AddComponent<Engine::RectTransform>();
        // With both anchors on one point the offsets alone give the size, so the root measures
        // exactly rootWidth by rootHeight.
        rootRect->anchorMin = rootRect->anchorMax = {0.0f, 0.0f};
        rootRect->offsetMin = {0.0f, 0.0f};
        rootRect->offsetMax = {rootWidth, rootHeight};
        Engine::GameObject* panel = Engine::GameObject::Create("SafePanel");
        panel->SetParent(root, false);
        auto* rect = panel->AddComponent<Engine::RectTransform>();
        // Starts the panel flush with its root, so the offsets read later are the insets alone.
        rect->Stretch();
        panel->AddComponent<UISafeArea>();
        return rect;
    }
};

TEST_F(UISafeAreaTest, NinetyPixelNotchRaisesTheBottomAndKeepsTheTop) {
    Engine::Screen& screen = Engine::Platform::screen();
    screen.SetSize(1080, 1920);
    screen.SetSafeArea(Engine::Rect::MinMax(0, 0, 1080, 1920 - 90));
    // The root rectangle is half the screen's pixels wide: s = 0.5.
    Engine::RectTransform* rect = Panel(540.0f, 960.0f);
    Tick();
    EXPECT_FLOAT_EQ(rect->offsetMin.x, 0.0f);
    // The 90 pixels are missing at the top, yet the bottom edge moves, by 45 units.
    EXPECT_FLOAT_EQ(rect->offsetMin.y, 90.0f * 0.5f);
    EXPECT_FLOAT_EQ(rect->offsetMax.x, 0.0f);
    EXPECT_FLOAT_EQ(rect->offsetMax.y, 0.0f);
    EXPECT_EQ(rect->GetComponent<UISafeArea>()->lastSafeArea, screen.safeArea());
}

TEST_F(UISafeAreaTest, SideStripsInsetBothSides) {
    Engine::Screen& screen = Engine::Platform::screen();
    screen.SetSize(2000, 1000);
    screen.SetSafeArea(Engine::Rect::MinMax(100, 30, 1950, 1000));
    Engine::RectTransform* rect = Panel(2000.0f, 1000.0f);  // s = 1
    Tick();
    EXPECT_FLOAT_EQ(rect->offsetMin.x, 100.0f);
    EXPECT_FLOAT_EQ(rect->offsetMin.y, 0.0f);  // no top strip: bottom stays
    // The right strip is 2000 - 1950 = 50 pixels, negative because the edge moves inwards. The 30
    // pixels missing at the bottom have no effect.
    EXPECT_FLOAT_EQ(rect->offsetMax.x, -50.0f);
    EXPECT_FLOAT_EQ(rect->offsetMax.y, 0.0f);
}

}  // namespace
}  // namespace Korvell::Common::Utilities
