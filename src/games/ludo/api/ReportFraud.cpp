/*
 * Keeps the fraud section as three flags plus a list of choices, and mirrors that model onto the
 * scene. Widget events enter through the listeners set in Bind(), change the model and end in
 * Show(), which writes the state back without notifying, so a refresh never comes back as new
 * input. Instanstiate() rebuilds choices_ and switches_ together, because position i must mean the
 * same player in both.
 */
#include "games/ludo/api/ReportFraud.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "games/ludo/launcher/Table.h"

namespace Korvell::Games::Ludo {

void ReportFraud::Bind() {
    if (ReportFraudToggle != nullptr) {
        ReportFraudToggle->onValueChanged.AddListener([this](bool on) { SetReportFraudToggle(on); });
    }
    if (SelectFraudPlayerListButton != nullptr) {
        SelectFraudPlayerListButton->onClick.AddListener([this] { OnSelectFraudPlayerListButton(); });
    }
    Show();
}

void ReportFraud::Instanstiate(const Table& table) {
    choices_.clear();
    for (const auto& seat : table.seats) {
        if (seat.playerName != table.gamePlayer.playerName) {
            choices_.push_back({seat.playerName, false});
        }
    }
    // The old switches are held weakly, so one that is already gone yields null and is skipped
    // instead of being destroyed twice.
    for (const auto& old : switches_) {
        if (Engine::Toggle* toggle = old.get()) {
            Engine::GameObject::Destroy(&toggle->gameObject());
        }
    }
    switches_.clear();
    // Without a panel or a template the choices still exist and switches_ stays empty; SetChoice()
    // then works on the model alone.
    if (FraudUsersDropdownPanel != nullptr && fraudUserTemplate) {
        for (std::size_t i = 0; i < choices_.size(); ++i) {
            Engine::Toggle* toggle = fraudUserTemplate(FraudUsersDropdownPanel, i, choices_[i].name);
            if (toggle != nullptr) {
                toggle->onValueChanged.AddListener([this, i](bool on) { SetChoice(i, on); });
            }
            // A null from the template is stored as well. Skipping it would shift the later
            // switches against choices_, and Show() would set the wrong player's switch.
            switches_.emplace_back(toggle);
        }
    }
    Show();
}

void ReportFraud::SetReportFraudToggle(bool on) {
    reportFraudToggle_ = on;
    selectButtonShown_ = on;
    if (!on) {
        for (auto& choice : choices_) choice.on = false;
        isFraudUserListon_ = false;
    }
    Show();
}

void ReportFraud::OnSelectFraudPlayerListButton() {
    if (selectButtonShown_) {
        isFraudUserListon_ = !isFraudUserListon_;
    }
    Show();
}

bool ReportFraud::SetChoice(std::size_t index, bool on) {
    if (index >= choices_.size()) {
        return false;
    }
    choices_[index].on = on;
    Show();
    return true;
}

void ReportFraud::Reset() {
    SetReportFraudToggle(false);
}

std::vector<std::string> ReportFraud::ReportedPlayers() const {
    std::vector<std::string> names;
    // SetChoice() does not look at the main switch, so a choice can be on while that is off; this
    // check keeps such names out of the report.
    if (!reportFraudToggle_) {
        return names;
    }
    for (const auto& choice : choices_) {
        if (choice.on)
            names.push_back(choice.name);
    }
    return names;
}

std::vector<Engine::Toggle*> ReportFraud::ChoiceSwitches() const {
    std::vector<Engine::Toggle*> out;
    for (const auto& toggle : switches_) out.push_back(toggle.get());
    return out;
}

// The scene shows the model: switches set without notifying, the button and the list
// shown or hidden.
void ReportFraud::Show() {
    if (ReportFraudToggle != nullptr) {
        ReportFraudToggle->SetIsOnWithoutNotify(reportFraudToggle_);
    }
    if (SelectFraudPlayerListButton != nullptr) {
        SelectFraudPlayerListButton->gameObject().SetActive(selectButtonShown_);
    }
    if (FraudUsersDropdownPanel != nullptr) {
        FraudUsersDropdownPanel->SetActive(isFraudUserListon_);
    }
    for (std::size_t i = 0; i < switches_.size() && i < choices_.size(); ++i) {
        if (Engine::Toggle* toggle = switches_[i].get()) {
            toggle->SetIsOnWithoutNotify(choices_[i].on);
        }
    }
}

}  // namespace Korvell::Games::Ludo
