/*
 * Builds the best-of-three round status popup in code and fills it from a status broadcast.
 * CreateUnder makes the whole widget tree with empty labels and keeps pointers to the parts that
 * change. Show writes the result, the scores and the next round, hands the times to
 * UpdateStatusTimer, closes the other popups and only then opens this one. Later ticks need only
 * UpdateStatusTimer, which leaves the result and the scores alone.
 */
#include "games/carrom/ui/popups/BoXStatusDialog.h"

#include <algorithm>
#include <cmath>

#include "common/extensions/StringExtensions.h"
#include "common/popups/PopupWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/carrom/protocol/StatusBroadcastData.h"
#include "games/carrom/session/Table.h"

namespace Korvell::Games::Carrom {
namespace {

using Common::UI::PopupWidgets;

}  // namespace

BoXStatusDialog* BoXStatusDialog::CreateUnder(Engine::GameObject* parent) {
    Engine::GameObject* root = PopupWidgets::Node(parent, "BoXStatusDialog", {0.5f, 0.5f}, {0, 0});
    // The tree starts switched off, so the empty labels are not on screen before Show has filled
    // them.
    root->SetActive(false);
    auto* dialog = root->AddComponent<BoXStatusDialog>();
    dialog->canDestroy = false;
    PopupWidgets::Panel(root, "Dim", "ui_dim", {0.5f, 0.5f}, {0, 0});
    Engine::GameObject* box =
        &PopupWidgets::Panel(root, "Box", "ui_popup_box", {0.5f, 0.5f}, {900, 760})->gameObject();
    dialog->titleLbl = PopupWidgets::Label(box, "Title", "", {0.5f, 0.87f}, {800, 100}, 60);
    dialog->titleLbl->bold = true;
    dialog->playerScoreLbl = PopupWidgets::Label(box, "PlayerScore", "", {0.5f, 0.68f}, {800, 70}, 40);
    dialog->opponentScoreLbl = PopupWidgets::Label(box, "OpponentScore", "", {0.5f, 0.57f}, {800, 70}, 40);
    dialog->timerMsgLbl = PopupWidgets::Label(box, "TimerMessage", "", {0.5f, 0.42f}, {800, 70}, 36);
    dialog->timerLbl = PopupWidgets::Label(box, "Timer", "", {0.5f, 0.27f}, {200, 100}, 64);
    dialog->timerLbl->bold = true;
    Engine::Image* track = PopupWidgets::Panel(box, "TimerTrack", "ui_timer_track", {0.5f, 0.12f}, {640, 28});
    dialog->timerFill = PopupWidgets::Panel(&track->gameObject(), "TimerFill", "ui_timer_fill", {0.5f, 0.5f},
                                            {0, 0});
    dialog->timerFill->type = Engine::ImageType::Filled;
    dialog->timerFill->color = Engine::Color::FromBytes(250, 200, 40);
    return dialog;
}

void BoXStatusDialog::Awake() {
    canDestroy = false;
}

std::string BoXStatusDialog::SecondsText(float seconds) {
    // lround takes halves away from zero: 2.5 gives "3", 0.5 gives "1", 0.4 and -0.4 give "". A
    // negative time is not cut off here, so -1.2 gives "-1".
    const long rounded = std::lround(seconds);
    return rounded == 0 ? std::string() : std::to_string(rounded);
}

void BoXStatusDialog::Show(const Table& table, const StatusBroadcastData& statusData) {
    using Common::StringExtensions;
    const std::string& local = table.gamePlayer.playerName;
    // Names are matched without regard to case. A winner name that does not match the local
    // player, an empty one included, counts as lost.
    const bool won = StringExtensions::IsEqualsIgnoreCase(statusData.roundWinner, local);
    int ownRounds = 0;
    int opponentRounds = 0;
    bool opponentFound = false;
    // The first score under another name is taken as the opponent's, and further ones are ignored.
    // A player with no entry keeps 0 rounds.
    for (const Score& score : statusData.scores) {
        if (StringExtensions::IsEqualsIgnoreCase(score.playerName, local)) {
            ownRounds = score.roundsWon;
        } else if (!opponentFound) {
            opponentFound = true;
            opponentRounds = score.roundsWon;
        }
    }
    if (titleLbl != nullptr) titleLbl->text = won ? "YOU WON" : "YOU LOST";
    if (playerScoreLbl != nullptr) playerScoreLbl->text = "YOU : " + std::to_string(ownRounds);
    if (opponentScoreLbl != nullptr) opponentScoreLbl->text = "OPPONENT : " + std::to_string(opponentRounds);
    if (timerMsgLbl != nullptr) {
        timerMsgLbl->text = "Round " + std::to_string(statusData.nextRoundId) + " of " +
                            std::to_string(statusData.maxRounds) + " starts in ";
    }
    UpdateStatusTimer(statusData.remainingTime, statusData.totalStatusTime);
    HideOthers(this);
    ShowPopup(true);
}

void BoXStatusDialog::UpdateStatusTimer(float remainingTime, float totalTime) {
    if (timerLbl != nullptr) {
        timerLbl->text = SecondsText(remainingTime);
    }
    if (timerFill != nullptr) {
        // A total of 0 or less gives an empty bar instead of a division by zero. The clamp covers
        // a remaining time outside the total: 3 of 12 seconds fills 0.25, 15 of 12 fills 1.
        timerFill->SetFillAmount(totalTime > 0.0f ? std::clamp(remainingTime / totalTime, 0.0f, 1.0f) : 0.0f);
    }
}

void BoXStatusDialog::Hide() {
    ShowPopup(false);
}

}  // namespace Korvell::Games::Carrom
