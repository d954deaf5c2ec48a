/*
 * Checks that IsPointerOverUIObject reports a hit only where a UI element accepts raycasts. The
 * fixture builds a canvas holding an image and a text label; the test then taps at a point, runs a
 * frame and asks through a component on a separate object.
 */
#include "common/extensions/BehaviourExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Korvell::Common::BehaviourExtensions;
namespace E = Korvell::Engine;

class PointerOverUI : public ::testing::Test {
  protected:
    void SetUp() override {
        E::Engine::Instance().Reset();
        E::GameObject* canvas = E::GameObject::Create("Canvas");
        canvas->AddComponent<E::Canvas>();
        E::GameObject* button = E::GameObject::Create("Button");
        button->SetParent(canvas, false);
        image_ = button->AddComponent<E::Image>();
        image_->rectTransform().Place(E::Vector2{0.0f, 0.0f}, E::Vector2{100.0f, 100.0f},
                                      E::Vector2{100.0f, 100.0f});
        E::GameObject* label = E::GameObject::Create("Label");
        label->SetParent(canvas, false);
        label->AddComponent<E::Text>()->rectTransform().Place(
            E::Vector2{0.0f, 0.0f}, E::Vector2{400.0f, 100.0f}, E::Vector2{100.0f, 100.0f});
        // The question is asked from an object that is not parented to the canvas, so a hit cannot
        // come from the asker's own place in the hierarchy.
        asker_ = E::GameObject::Create("Cue")->AddComponent<E::Canvas>();
    }
    void TearDown() override { E::Engine::Instance().Reset(); }

    bool OverAt(float x, float y) {
        E::Input::InjectTap(0, E::Vector2{x, y});  // the pointer rests where it was lifted
        // The frame must run between the tap and the question so that the engine takes in the
        // injected pointer position.
        E::Engine::Instance().Tick(0.016f);
        return BehaviourExtensions::IsPointerOverUIObject(*asker_);
    }

    E::Image* image_ = nullptr;
    E::Component* asker_ = nullptr;
};

TEST_F(PointerOverUI, TrueOnlyOverARaycastTarget) {
    EXPECT_TRUE(OverAt(100.0f, 100.0f));
    EXPECT_FALSE(OverAt(250.0f, 100.0f)) << "empty screen";
    EXPECT_FALSE(OverAt(400.0f, 100.0f)) << "a label is not a hit target";
    // Only the flag changes and the same point is probed again, so the answer must depend on
    // raycastTarget and not just on the image's area.
    image_->raycastTarget = false;
    EXPECT_FALSE(OverAt(100.0f, 100.0f));
}

}  // namespace
