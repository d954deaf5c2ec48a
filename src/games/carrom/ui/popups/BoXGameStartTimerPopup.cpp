/*
 * Shows the round number and a countdown before a game starts. CreateUnder builds the hidden node
 * tree, and the two timer methods open or close it and write the text. isActive holds the wanted
 * state, while the object itself stays active until the hide clip has run, so Hide and Deactivate
 * work as a pair.
 */
#include "games/carrom/ui/popups/BoXGameStartTimerPopup.h"

#include <string>

#include "common/popups/PopupWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/carrom/session/Table.h"

namespace Korvell::Games::Carrom {
namespace {

using Common::UI::PopupWidgets;

}  // namespace

BoXGameStartTimerPopup* BoXGameStartTimerPopup::CreateUnder(Engine::GameObject* parent) {
    Engine::GameObject* root = PopupWidgets::Node(parent, "BoXGameStartTimerPopup", {0.5f, 0.5f}, {0, 0});
    root->SetActive(false);
    auto* popup = root->AddComponent<BoXGameStartTimerPopup>();
    popup->anim = PopupWidgets::Clips(root, ShowClip, HideClip, 0.3f);
    Engine::Image* dim = PopupWidgets::Panel(root, "Dim", "ui_dim", {0.5f, 0.5f}, {0, 0});
    // Neither the dim layer nor the box is a raycast target, so they do not take touches.
    dim->raycastTarget = false;
    Engine::Image* box = PopupWidgets::Panel(root, "Box", "ui_popup_box", {0.5f, 0.5f}, {860, 420});
    box->raycastTarget = false;
    popup->roundText = PopupWidgets::Label(&box->gameObject(), "RoundText", "", {0.5f, 0.68f}, {800, 110}, 64);
    popup->roundText->bold = true;
    popup->timerText = PopupWidgets::Label(&box->gameObject(), "TimerText", "", {0.5f, 0.3f}, {800, 90}, 40);
    return popup;
}

void BoXGameStartTimerPopup::Show() {
    // Timer updates call Show repeatedly; this keeps the show clip from restarting on each one.
    if (isActive) {
        return;
    }
    isActive = true;
    gameObject().SetActive(true);
    if (anim != nullptr) {
        anim->Play(ShowClip);
    }
}

void BoXGameStartTimerPopup::Hide() {
    if (!isActive) {
        return;
    }
    isActive = false;
    // The clip is tried only on an object active in the hierarchy; if it does not play, the object
    // is switched off at once.
    const bool played = anim != nullptr && gameObject().activeInHierarchy() && anim->Play(HideClip);
    if (played) {
        StartRoutine(DeactivateAfter(anim->GetClipLength(HideClip)));
    } else {
        Deactivate();
    }
}

void BoXGameStartTimerPopup::SetSeconds(std::int64_t seconds) {
    if (timerText != nullptr) {
        timerText->text = "The game is starting in " + std::to_string(seconds) + " seconds";
    }
}

void BoXGameStartTimerPopup::ShowBoxGameStartTimer(const Table& table, float remainingTime, bool show) {
    if (!show) {
        Hide();
        return;
    }
    Show();
    if (roundText != nullptr) {
        roundText->text =
            "Round " + std::to_string(table.roundId) + " of " + std::to_string(table.maxRounds);
    }
    // A negative time leaves the previous countdown text. Fractions are cut off, so 7.9 shows 7.
    if (remainingTime >= 0.0f) {
        SetSeconds(static_cast<std::int64_t>(remainingTime));
    }
}

void BoXGameStartTimerPopup::UpdateBoxGameStartTimer(std::int32_t remainingTime, bool show) {
    if (!show) {
        Hide();
    } else {
        Show();
        // A count of zero or less closes the popup even when show is true.
        if (remainingTime <= 0) {
            Hide();
        }
    }
    // Written in both cases, so the text is current while the hide clip plays.
    SetSeconds(remainingTime);
}

void BoXGameStartTimerPopup::Deactivate() {
    // Show may be called again while the hide clip's wait is running; isActive is then true and
    // the reopened popup must stay visible.
    if (!isActive) {
        gameObject().SetActive(false);
    }
}

// What the hide clip's end event does.
Engine::Routine BoXGameStartTimerPopup::DeactivateAfter(float seconds) {
    // Waits the clip's length, so the object is not switched off mid-animation.
    co_await Engine::WaitForSeconds{seconds};
    Deactivate();
}

}  // namespace Korvell::Games::Carrom
