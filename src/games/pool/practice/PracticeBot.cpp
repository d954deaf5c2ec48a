/*
 * Drives the practice one action at a time from Update, choosing by what the manager shows at that
 * moment. A visible tutorial screen comes first, then an open popup, then the cue, and each of the
 * first two blocks everything after it. Ready spaces the clicks, the aim and the pull, while the
 * release follows a successful pull without that wait. pulled_ and pressedAt_ carry the pull over
 * to the later update that releases it.
 */
#include "games/pool/practice/PracticeBot.h"

#include "common/debugger/Debug.h"
#include "common/popups/GenericPopup.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/pool/cue/CueController.h"
#include "games/pool/cue/CuePowerMeter.h"
#include "games/pool/game/PoolBot.h"
#include "games/pool/physics/PoolBall.h"
#include "games/pool/practice/PracticeGameManager.h"

namespace Korvell::Games::Pool {

using Common::Debugger::Debug;

bool PracticeBot::Ready(Step step) {
    if (seen_ != step) {
        seen_ = step;
        waited_ = 0.0f;
    }
    waited_ += Engine::Time::deltaTime();
    if (waited_ < delaySeconds) {
        return false;
    }
    // No caller passes Idle, so the next request, even for the same step, begins a full new wait.
    seen_ = Step::Idle;
    return true;
}

void PracticeBot::Update() {
    PracticeGameManager* practice = PracticeGameManager::Instance();
    if (practice == nullptr || !practice->table().isPracticeTable || practice->completionRequested()) {
        return;
    }
    if (Engine::GameObject* tutorial = practice->ftueUI(); tutorial != nullptr && tutorial->activeInHierarchy()) {
        if (Ready(Step::Tutorial)) {
            if (auto* skip = tutorial->GetComponentInChildren<Engine::Button>()) {
                Debug::Log("PracticeBot: leaves the tutorial screen");
                skip->Click();
            }
        }
        return;
    }
    if (Common::UI::GenericPopup* popup = practice->OpenPopup()) {
        if (Ready(Step::Popup) && popup->yesButton != nullptr) {
            Debug::Log("PracticeBot: presses " + popup->yesButtonTitle->text);
            popup->yesButton->Click();
        }
        return;
    }
    Gameplay::CueController* cue = practice->cueController;
    if (cue == nullptr || !cue->IsInputActive) {
        // Input went away, so a pull not yet released is forgotten rather than released into a
        // later attempt.
        pulled_ = false;
        seen_ = Step::Idle;
        return;
    }
    if (pulled_) {
        Debug::Log("PracticeBot: releases the power meter");
        PoolBot::ReleaseMeter(*cue, pressedAt_);
        pulled_ = false;
        return;
    }
    // Tested before aiming: once the meter takes input the bot stops tapping the table and pulls
    // instead.
    if (cue->powerMeter != nullptr && cue->powerMeter->IsInputActive) {
        if (Ready(Step::Pull)) {
            pulled_ = PoolBot::PullMeter(*cue, power, &pressedAt_);
        }
        return;
    }
    if (practice->targetBall != nullptr && Ready(Step::Aim)) {
        Debug::Log("PracticeBot: aims at the target ball");
        PoolBot::TapToAim(*cue, practice->targetBall->Position());
    }
}

}  // namespace Korvell::Games::Pool
