/*
 * Builds the rules screen in code and fills it with the values of one match. CreateUnder makes
 * both rule panels, hidden, with the fixed text of every line but no numbers. SetRulesPanelData
 * then writes the numbers from the connect answer into both panels and records which kind of match
 * it is. ShowPopup reads that flag to pick the panel, so the data has to arrive before the popup
 * is opened for a match.
 */
#include "games/ludo/ui/popups/RulesPopup.h"

#include "common/popups/PopupWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/ludo/launcher/LudoGameStatusEvents.h"
#include "games/ludo/protocol/ConnectAckData.h"

namespace Korvell::Games::Ludo {
namespace {

// "{0}{1}{2}": the value between its fixed texts.
void WriteSpeed(RuleLine& line, std::int32_t value) {
    // Adds no space of its own, so text1 and text2 must carry theirs: "The game lasts " and "
    // minutes" with 5 give "The game lasts 5 minutes". A line without a label is skipped.
    if (line.label != nullptr) {
        line.label->text = line.text1 + std::to_string(value) + line.text2;
    }
}

// "{0}{1} {2}".
void WriteClassic(RuleLine& line, std::int32_t value) {
    // Puts a space after the value itself, so text2 must not start with one: "Take " and "pawns
    // home to win" with 2 give "Take 2 pawns home to win".
    if (line.label != nullptr) {
        line.label->text = line.text1 + std::to_string(value) + " " + line.text2;
    }
}

// The label starts empty and stays so until a value is written; y is a fraction of the panel's
// height, so a larger y sits higher.
RuleLine Line(Engine::GameObject* panel, const std::string& name, float y, std::string text1,
              std::string text2) {
    return {PopupWidgets::Label(panel, name, "", {0.5f, y}, {820, 80}, 30), std::move(text1),
            std::move(text2)};
}

}  // namespace

RulesPopup* RulesPopup::CreateUnder(Engine::GameObject* parent) {
    Engine::GameObject* root = PopupWidgets::Node(parent, "RulesPopup", {0.5f, 0.5f}, {0, 0});
    root->SetActive(false);
    auto* popup = root->AddComponent<RulesPopup>();
    popup->canDestroy = false;
    PopupWidgets::Panel(root, "Dim", "ui_dim", {0.5f, 0.5f}, {0, 0});
    Engine::GameObject* box =
        &PopupWidgets::Panel(root, "Box", "ui_popup_box", {0.5f, 0.5f}, {900, 1100})->gameObject();
    PopupWidgets::Label(box, "Title", "Game Rules", {0.5f, 0.93f}, {800, 80}, 44);

    // The two panels overlap in the middle of the box, which is why ShowPopup turns one off
    // whenever it turns the other on.
    Engine::GameObject* speed = PopupWidgets::Node(box, "SpeedLudoRules", {0.5f, 0.5f}, {0, 0});
    popup->pointsForTile = Line(speed, "PointsForTile", 0.8f, "You get ", " point for every tile moved");
    popup->multiplierText = PopupWidgets::Label(speed, "Multipliers", "", {0.5f, 0.68f}, {820, 80}, 30);
    popup->turnTimer = Line(speed, "TurnTimer", 0.56f, "Each turn lasts ", " seconds");
    popup->gameTimer = Line(speed, "GameTimer", 0.44f, "The game lasts ", " minutes");
    popup->totalLives = Line(speed, "TotalLives", 0.32f, "You have ", " lives for missed turns");
    popup->speedLudoRulesObj = speed;

    Engine::GameObject* classic = PopupWidgets::Node(box, "ClassicLudoRules", {0.5f, 0.5f}, {0, 0});
    popup->gameplayText = Line(classic, "Gameplay", 0.8f, "Take ", "pawns home to win");
    popup->diceNumberToRolltext = Line(classic, "DiceNumberToRoll", 0.66f, "Roll a ", "to bring a pawn out");
    popup->classicTurnTimerText = Line(classic, "ClassicTurnTimer", 0.52f, "Each turn lasts ", "seconds");
    popup->classicLudoRulesObj = classic;

    popup->closeButton =
        PopupWidgets::ButtonWithLabel(box, "CloseButton", "ui_button_close", "", {0.93f, 0.95f}, {90, 90});
    popup->closeButton->onClick.AddListener([popup] { popup->ShowPopup(false); });
    return popup;
}

void RulesPopup::Awake() {
    canDestroy = false;
}

void RulesPopup::ShowPopup(bool show) {
    HideOthers(this);
    // Runs on closing too, but the flag is the same then, so the visible panel doesn't change.
    // Before any data has come, isClassic is false and the speed panel is chosen.
    if (speedLudoRulesObj != nullptr) {
        speedLudoRulesObj->SetActive(!isClassic);
    }
    if (classicLudoRulesObj != nullptr) {
        classicLudoRulesObj->SetActive(isClassic);
    }
    PopupBox::ShowPopup(show);
    if (show) {
        SendStatusEvent(LudoGameStatusEvents::LudoInfo);
    }
}

void RulesPopup::SetRulesPanelData(const ConnectAckData& data, bool classic) {
    isClassic = classic;
    WriteSpeed(pointsForTile, data.pointsForTile);
    if (multiplierText != nullptr) {
        multiplierText->text = data.multipliers;
    }
    WriteSpeed(turnTimer, data.turnTime);
    WriteSpeed(gameTimer, data.gameTime);
    WriteSpeed(totalLives, data.totalLives);
    WriteClassic(gameplayText, data.pawnsRequiredToWin);
    WriteClassic(diceNumberToRolltext, data.diceNumberToRoll);
    // The turn time is shared: the same value fills the timer line of both panels.
    WriteClassic(classicTurnTimerText, data.turnTime);
}

}  // namespace Korvell::Games::Ludo
