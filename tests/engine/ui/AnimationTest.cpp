/*
 * Tests timed playback driven by frames: a state machine, a clip player and a particle effect,
 * each moved on by Tick. The animator fixture builds a small graph and records the states entered,
 * so a test can check both the current state and the path to it. Where the exact frame of an
 * ending matters, steps and lengths are binary fractions such as 0.125 and 0.25, whose sums have
 * no rounding error.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ClipPlayer.h"

namespace Korvell::Engine {
namespace {

class AnimationTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        animator = GameObject::Create("pawn")->AddComponent<Animator>();
        // The first state added is the one the animator starts in.
        animator->AddState("Idle");
        animator->AddState("Jump", 0.5f, false);
        animator->AddState("Selected");
        animator->AddState("Killed", 0.25f, false);
        animator->AddTriggerTransition("Idle", "Jump", "jump");
        animator->AddExitTransition("Jump", "Idle");
        // This transition and the next test the same bool in opposite ways, so the animator
        // follows it back and forth between Idle and Selected.
        animator->AddTransition(
            {"Idle", "Selected", {{Animator::Condition::Kind::If, "selectable", 0}}, false});
        animator->AddTransition(
            {"Selected", "Idle", {{Animator::Condition::Kind::IfNot, "selectable", 0}}, false});
        // An empty source name stands for any state. Greater is strict: 2 hits do nothing, 3 lead
        // to Killed.
        animator->AddTransition({"", "Killed", {{Animator::Condition::Kind::Greater, "hits", 2}}, false});
        // The starting Idle is not reported, so entered begins with the first real transition.
        animator->stateChanged.AddListener([this](const std::string& s) { entered.push_back(s); });
    }
    Animator* animator = nullptr;
    std::vector<std::string> entered;
};

TEST_F(AnimationTest, ATriggerFiresItsTransitionOnceAndTheExitTimeBringsItBack) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("jump");
    EXPECT_EQ(animator->currentStateName(), "Idle");  // evaluated in the animator's update
    // The frame that enters Jump does not count toward its time. Jump stands at 0 after this Tick,
    // at 0.25 after the next and at 0.5 after the third, which takes it back to Idle.
    Tick(0.25f);
    EXPECT_EQ(animator->currentStateName(), "Jump");
    Tick(0.25f);
    EXPECT_EQ(animator->currentStateName(), "Jump");  // 0.25 of 0.5 s
    Tick(0.25f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    Tick(0.25f, 4);  // the trigger was consumed
    EXPECT_EQ(entered, (std::vector<std::string>{"Jump", "Idle"}));
}

TEST_F(AnimationTest, SpeedScalesStateTime) {
    animator->speed = 2.0f;
    animator->SetTrigger("jump");
    Tick(0.125f);  // enters Jump
    Tick(0.125f);
    EXPECT_EQ(animator->currentStateName(), "Jump");
    // One counted frame: 0.125 s × 2 = 0.25 s, half of the 0.5 s state.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    Tick(0.125f);  // 0.25 s × 2 = the whole 0.5 s state
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimationTest, BoolAndIntegerConditionsAndAnyStateTransitions) {
    animator->SetBool("selectable", true);
    Tick();
    EXPECT_TRUE(animator->IsInState("Selected"));
    animator->SetBool("selectable", false);
    Tick();
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetInteger("hits", 2);
    Tick();
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetInteger("hits", 3);
    Tick();
    EXPECT_TRUE(animator->IsInState("Killed"));
    // The hits condition stays true during these frames, and entered must still list Killed once.
    Tick(0.02f, 3);
    EXPECT_TRUE(animator->IsInState("Killed"));  // any-state does not re-enter its own target
    EXPECT_EQ(entered, (std::vector<std::string>{"Selected", "Idle", "Killed"}));
}

TEST_F(AnimationTest, PlayingAnUnknownStateIsLoggedAndIgnored) {
    // Play acts at once, without a Tick, unlike a trigger.
    animator->Play("Flying");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(errors.size(), 1u);
    animator->Play("Selected");
    EXPECT_EQ(animator->currentStateName(), "Selected");
}

TEST_F(AnimationTest, ClipPlaysForItsLengthOverSpeedOnTheFrameClock) {
    auto* clips = GameObject::Create("clips")->AddComponent<ClipPlayer>();
    clips->AddClip("PawnJump", 0.5f);
    clips->AddClip("PawnIdle", 1.0f, true);
    clips->speed = 2.0f;
    ASSERT_TRUE(clips->Play("PawnJump"));
    EXPECT_TRUE(clips->IsPlaying("PawnJump"));
    // Here the first frame after Play counts in full: 0.125 s × 2 is half of the 0.5 s clip, and
    // the next frame ends it.
    Tick(0.125f);
    EXPECT_TRUE(clips->isPlaying());
    EXPECT_FLOAT_EQ(clips->normalizedTime(), 0.5f);
    Tick(0.125f);
    EXPECT_FALSE(clips->isPlaying());
    clips->Play("PawnIdle");
    // At speed 2 this is ten lengths of the 1 s clip in a single step.
    Tick(5.0f);
    EXPECT_TRUE(clips->IsPlaying("PawnIdle"));  // loops
    clips->Stop();
    EXPECT_FALSE(clips->isPlaying());
    EXPECT_FALSE(clips->Play("Missing"));
    // The length as it was added, not the 0.25 s the clip takes at speed 2.
    EXPECT_FLOAT_EQ(clips->GetClipLength("PawnJump"), 0.5f);
}

}  // namespace
}  // namespace Korvell::Engine

namespace Korvell::Engine {
namespace {

class ParticleTest : public Testing::EngineFixture {};

TEST_F(ParticleTest, AnEffectPlaysForItsDurationUnlessLooping) {
    auto* effect = GameObject::Create("sparkle")->AddComponent<ParticleSystem>();
    effect->duration = 0.5f;
    effect->Play();
    Tick(0.25f);
    EXPECT_TRUE(effect->isPlaying());
    // Reaching the duration exactly (0.25 + 0.25 = 0.5) is enough to end the effect.
    Tick(0.25f);
    EXPECT_FALSE(effect->isPlaying());
    effect->loop = true;
    effect->Play();
    // Four durations in one frame, which a looping effect survives.
    Tick(2.0f);
    EXPECT_TRUE(effect->isPlaying());
    effect->Stop();
    EXPECT_FALSE(effect->isPlaying());
}

}  // namespace
}  // namespace Korvell::Engine
