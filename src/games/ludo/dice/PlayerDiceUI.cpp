/*
 * Shows a rolled number on the dice panel. SetDiceValue parks the number and both callbacks in
 * fields, then hands the number to the dice manager or, without one, fires the 2D animator's
 * triggers and the roll sound. The manager's replay calls SyncDiceToPlayerUI, which copies the 3D
 * die's rotation, runs the parked callbacks and sets the sprite.
 */
#include "games/ludo/dice/PlayerDiceUI.h"

#include <exception>
#include <utility>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "games/ludo/board/BoardSounds.h"
#include "games/ludo/dice/RecordableDice.h"
#include "games/ludo/dice/RecordableDiceManager.h"

namespace Korvell::Games::Ludo {
namespace {

// Logs a std::exception instead of passing it on, so a failure in the first callback of a roll
// does not keep the second from running.
void Run(const std::function<void()>& fn, const char* what) {
    if (!fn) {
        return;
    }
    try {
        fn();
    } catch (const std::exception& e) {
        Common::Debugger::Debug::LogError(std::string("PlayerDiceUI: ") + what + " failed: " + e.what());
    }
}

}  // namespace

void PlayerDiceUI::Awake() {
    if (!diceAnimator) {
        diceAnimator = gameObject().GetComponent<Engine::Animator>();
    }
}

void PlayerDiceUI::prepareDiceForRoll() {
    if (_recordableDiceManager) {
        _recordableDiceManager->RollForRecord(false);
    }
}

void PlayerDiceUI::PrepareDiceForSelf() {
    if (_recordableDiceManager) {
        _recordableDiceManager->RollForRecord(true);
    }
}

void PlayerDiceUI::SetDiceValue(int diceRolledNumber, std::function<void()> onDiceRolledAnimationComplete,
                                std::function<void()> setDiceValueOnUI) {
    OnDiceRolledAnimationComplete = std::move(onDiceRolledAnimationComplete);
    SetDiceValueonUI = std::move(setDiceValueOnUI);
    diceValue = diceRolledNumber;
    if (_recordableDiceManager) {
        // The callback holds this panel by raw pointer, so the panel must outlive the replay.
        _recordableDiceManager->OnDiceButton(diceRolledNumber, [this] { SyncDiceToPlayerUI(); });
        return;
    }
    if (diceAnimator) {
        diceAnimator->SetTrigger("Roll" + std::to_string(diceRolledNumber));
        diceAnimator->SetTrigger("AnimateRoll");
    }
    BoardSounds::Play("ROLL_DICE");
}

void PlayerDiceUI::SyncDiceToPlayerUI() {
    if (targetDice && refDice) {
        targetDice->localRotation = refDice->ModelWorldRotation();
        targetDice->localScale = Engine::Vector3::one() * 0.5f;
    }
    // The field is emptied before the call, so a second sync cannot run the same callback again.
    Run(std::exchange(OnDiceRolledAnimationComplete, nullptr), "OnDiceRolledAnimationComplete");
    Run(std::exchange(SetDiceValueonUI, nullptr), "SetDiceValueonUI");
    // Value 3 picks sprite 2; a value without a sprite leaves the old picture.
    if (diceValueImage && diceValue >= 1 && static_cast<std::size_t>(diceValue) <= diceValueSprites.size()) {
        diceValueImage->sprite = diceValueSprites[static_cast<std::size_t>(diceValue - 1)];
    }
}

}  // namespace Korvell::Games::Ludo
