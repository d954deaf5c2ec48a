/*
 * Drives an image-sequence animation with simulated frames and checks which sprite the Image shows
 * after each. Make builds an inactive object holding ten frame names, the test activates it, and
 * Tick then feeds in game time. Activation already shows frame 0 and the first due step shows it
 * again, so n ticks after activation the sprite is f(n-1). The delayed starts run on the fixture's
 * clock instead, which those tests advance by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/utilities/ImageAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Image.h"

namespace Korvell::Common::Utilities {
namespace {

// One step of the default 10-frame animation is 1/30 × 10 ÷ 5 = 1/15 s; ticking a
// little more than that per frame makes exactly one step come due per tick.
constexpr float kStep = 1.0f / 15.0f;
// The surplus must stay below one step over a whole test. The longest run is 30 ticks, which adds
// up to 0.03 s against a step of 0.0667 s, so no extra step slips in.
constexpr float kTick = kStep + 0.001f;

class ImageAnimationTest : public Engine::Testing::EngineFixture {
  protected:
    // Built inactive, as a scene would set it up; the test activates it.
    ImageAnimation* Make(bool loop) {
        Engine::GameObject* go = Engine::GameObject::Create("Emoji");
        go->SetActive(false);
        image = go->AddComponent<Engine::Image>();
        auto* anim = go->AddComponent<ImageAnimation>();
        // Drops any names the component starts with, so the indexes run exactly from f0 to f9.
        anim->_textureArray.clear();
        for (int i = 0; i < 10; ++i) {
            anim->_textureArray.push_back("f" + std::to_string(i));
        }
        anim->doLoopAnimation = loop;
        anim->rendererDelegate = image;
        return anim;
    }
    // Set by Make and not owned here; valid only after Make has run.
    Engine::Image* image = nullptr;
};

TEST_F(ImageAnimationTest, DefaultsStepEveryFifteenthOfASecond) {
    ImageAnimation* anim = Make(true);
    anim->gameObject().SetActive(true);
    EXPECT_EQ(anim->currentAnimationState, ImageState::PLAYING);
    EXPECT_FLOAT_EQ(anim->delayBetweenAnimation, kStep);
    EXPECT_EQ(image->sprite, "f0");

    Tick(kStep * 0.9f);  // not yet due
    EXPECT_EQ(anim->indexOfTexture, 0);
    // Brings the total to 1.1 steps, so exactly one is due and 0.1 of a step is left over.
    Tick(kStep * 0.2f);  // first step: frame 0 shown again, next is 1
    EXPECT_EQ(image->sprite, "f0");
    std::vector<std::string> seen;
    for (int i = 0; i < 9; ++i) {
        Tick(kTick);
        seen.push_back(image->sprite);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9"}));
    // Looping: wraps to frame 0 and goes on.
    Tick(kTick);
    EXPECT_EQ(image->sprite, "f0");
    Tick(kTick);
    EXPECT_EQ(image->sprite, "f1");
}

TEST_F(ImageAnimationTest, NonLoopingStopsOnTheLastFrameUntilRestarted) {
    ImageAnimation* anim = Make(false);
    anim->gameObject().SetActive(true);
    Tick(kTick, 10);
    EXPECT_EQ(image->sprite, "f9");
    // Twenty more ticks would go through the sequence twice if the animation wrapped.
    Tick(kTick, 20);
    EXPECT_EQ(image->sprite, "f9");
    EXPECT_FALSE(anim->stepScheduled());

    // StartAnimation acts only from NONE, so the stop has to come first. The restart shows f0 at
    // once, and three ticks then give f0, f1, f2.
    anim->StopAnimation();
    anim->StartAnimation();
    EXPECT_EQ(image->sprite, "f0");
    Tick(kTick, 3);
    EXPECT_EQ(image->sprite, "f2");
}

TEST_F(ImageAnimationTest, PauseHoldsTheFrameAndResumeContinues) {
    ImageAnimation* anim = Make(true);
    anim->gameObject().SetActive(true);
    Tick(kTick, 4);
    EXPECT_EQ(image->sprite, "f3");
    anim->PauseAnimation();
    EXPECT_EQ(anim->currentAnimationState, ImageState::PAUSED);
    Tick(kTick, 5);
    EXPECT_EQ(image->sprite, "f3");
    anim->StartAnimation();  // only from NONE: ignored
    EXPECT_EQ(anim->currentAnimationState, ImageState::PAUSED);
    anim->ResumeAnimation();
    Tick(kTick);
    EXPECT_EQ(image->sprite, "f4");
    anim->StopAnimation();
    // Stopping keeps the frame on screen, here f4; it takes RevertToInitialState to bring f0 back.
    // Disabling the component, tested below, does both at once.
    Tick(kTick, 3);
    EXPECT_EQ(image->sprite, "f4");
    EXPECT_EQ(anim->currentAnimationState, ImageState::NONE);
    anim->RevertToInitialState();
    EXPECT_EQ(image->sprite, "f0");
}

TEST_F(ImageAnimationTest, DisablingShowsFrameZeroAndStops) {
    ImageAnimation* anim = Make(true);
    anim->gameObject().SetActive(true);
    Tick(kTick, 5);
    anim->SetEnabled(false);
    EXPECT_EQ(image->sprite, "f0");
    EXPECT_EQ(anim->currentAnimationState, ImageState::NONE);
    Tick(kTick, 3);
    EXPECT_EQ(image->sprite, "f0");
}

TEST_F(ImageAnimationTest, DelayedStartWaitsRealTimeAndTheSelfDestroyingFormGoes) {
    ImageAnimation* anim = Make(true);
    anim->gameObject().SetActive(true);
    anim->StopAnimation();
    anim->StartDelayedAnimation();
    EXPECT_FALSE(anim->enabled());
    // The wait has to end between 0.1 s and 0.25 s of clock time. Tick(0.0f) runs a frame without
    // adding game time, so only the clock can end it.
    clock->Advance(0.1);
    Tick(0.0f);
    EXPECT_FALSE(anim->enabled());
    clock->Advance(0.15);
    Tick(0.0f);
    EXPECT_TRUE(anim->enabled());
    EXPECT_EQ(anim->currentAnimationState, ImageState::PLAYING);
    // At 5.25 s on the clock the object must still exist, and at 6.75 s it must be gone.
    clock->Advance(5.0);
    Tick(0.0f);
    EXPECT_NE(Engine::GameObject::Find("Emoji"), nullptr);
    clock->Advance(1.5);
    Tick(0.0f, 2);
    EXPECT_EQ(Engine::GameObject::Find("Emoji"), nullptr);
}

// Same delayed start, but the object outlives the point at which the other form has destroyed it.
TEST_F(ImageAnimationTest, DelayedStartDnDStays) {
    ImageAnimation* anim = Make(true);
    anim->gameObject().SetActive(true);
    anim->StopAnimation();
    anim->StartDelayedAnimationDnD();
    clock->Advance(0.25);
    Tick(0.0f);
    EXPECT_EQ(anim->currentAnimationState, ImageState::PLAYING);
    clock->Advance(10.0);
    Tick(0.0f, 2);
    EXPECT_NE(Engine::GameObject::Find("Emoji"), nullptr);
}

TEST_F(ImageAnimationTest, NoFramesMeansNothingToStep) {
    ImageAnimation* anim = Make(true);
    // Emptied while the object is still inactive, so activation already finds no frames and must
    // leave the sprite alone.
    anim->_textureArray.clear();
    image->sprite = "placeholder";
    anim->gameObject().SetActive(true);
    EXPECT_FALSE(anim->stepScheduled());
    Tick(kTick, 3);
    EXPECT_EQ(image->sprite, "placeholder");
}

}  // namespace
}  // namespace Korvell::Common::Utilities
