/*
 * Drives the dice panel through its two ways of showing a roll. With a dice manager attached, the
 * panel records a physics throw, then replays it with the requested number on top and updates its
 * own die and image. Without one, it fires an animator trigger instead. The callbacks are counted
 * to show when each way reports the roll.
 */
#include "games/ludo/dice/PlayerDiceUI.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "games/ludo/dice/DiceStage.h"
#include "games/ludo/dice/DiceStageDriver.h"
#include "games/ludo/dice/RecordableDice.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::GameObject;

class PlayerDiceUITest : public Engine::Testing::EngineFixture {};

TEST_F(PlayerDiceUITest, EngineDrivenThrowShowsTheServersNumberAndSyncsThePanelOnce) {
    auto* driver = GameObject::Create("Dice")->AddComponent<DiceStageDriver>(77u);
    GameObject* panel = GameObject::Create("Panel");
    auto* ui = panel->AddComponent<PlayerDiceUI>();
    GameObject* shown = GameObject::Create("PanelDie");
    auto* image = GameObject::Create("Face")->AddComponent<Engine::Image>();
    // Setting the manager is what selects the recorded 3D throw; the second test leaves it unset.
    ui->_recordableDiceManager = &driver->Stage().Manager();
    ui->refDice = &driver->Stage().Dice();
    ui->targetDice = &shown->transform();
    ui->diceValueImage = image;
    ui->diceValueSprites = {"f1", "f2", "f3", "f4", "f5", "f6"};

    ui->prepareDiceForRoll();  // another player's turn: record a throw
    // The recording lasts until the die comes to rest, so the loop has a frame limit and the
    // assertion after it catches a die that never settles.
    for (int i = 0; i < 1000 && driver->Stage().Dice().IsRecording(); ++i) {
        Tick(1.0f / 60.0f);
    }
    ASSERT_FALSE(driver->Stage().Dice().IsRecording());
    ui->PrepareDiceForSelf();  // our turn: hide the die, keep the recording

    int completed = 0;
    int valueShown = 0;
    ui->SetDiceValue(
        5, [&] { ++completed; }, [&] { ++valueShown; });
    // The throw is already recorded, so the replay begins within SetDiceValue and the loop can
    // test IsReplaying from its first pass.
    for (int i = 0; i < 1000 && driver->Stage().Dice().IsReplaying(); ++i) {
        Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(valueShown, 1);
    EXPECT_EQ(driver->Stage().Dice().FaceOnTop(), 5);
    // Sprites are listed from face 1, so 5 selects the entry at index 4.
    EXPECT_EQ(image->sprite, "f5");
    EXPECT_NEAR(shown->transform().localScale.x, 0.5f, 1e-6f);
    EXPECT_TRUE(driver->Stage().Dice().IsVisible());
}

TEST_F(PlayerDiceUITest, WithoutADiceManagerThe2dAnimationRuns) {
    GameObject* panel = GameObject::Create("Panel");
    auto* animator = panel->AddComponent<Engine::Animator>();
    animator->AddState("DiceInitAnim");
    animator->AddState("Rolled6");
    animator->SetDefaultState("DiceInitAnim");
    // The trigger name carries the number: a roll of 6 fires Roll6, which leads from the default
    // state to Rolled6.
    animator->AddTriggerTransition("DiceInitAnim", "Rolled6", "Roll6");
    auto* ui = panel->AddComponent<PlayerDiceUI>();
    int completed = 0;
    ui->SetDiceValue(
        6, [&] { ++completed; }, nullptr);
    Tick(1.0f / 60.0f, 2);
    EXPECT_TRUE(animator->IsInState("Rolled6"));
    EXPECT_EQ(completed, 0) << "the 2D animation's own end reports the roll";
}

}  // namespace
}  // namespace Korvell::Games::Ludo
