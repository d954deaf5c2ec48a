#include "games/ludo/api/ReportFraud.h"

#include "games/ludo/launcher/Table.h"

namespace Korvell::Games::Ludo {

void ReportFraud::Instanstiate(const Table& table) {
    choices_.clear();
    for (const auto& seat : table.seats) {
        if (seat.playerName != table.gamePlayer.playerName) {
            choices_.push_back({seat.playerName, false});
        }
    }
}

void ReportFraud::SetReportFraudToggle(bool on) {
    reportFraudToggle_ = on;
    selectButtonShown_ = on;
    if (!on) {
        for (auto& choice : choices_) choice.on = false;
        isFraudUserListon_ = false;
    }
}

void ReportFraud::OnSelectFraudPlayerListButton() {
    if (selectButtonShown_) {
        isFraudUserListon_ = !isFraudUserListon_;
    }
}

bool ReportFraud::SetChoice(std::size_t index, bool on) {
    if (index >= choices_.size()) {
        return false;
    }
    choices_[index].on = on;
    return true;
}

void ReportFraud::Reset() {
    SetReportFraudToggle(false);
}

std::vector<std::string> ReportFraud::ReportedPlayers() const {
    std::vector<std::string> names;
    if (!reportFraudToggle_) {
        return names;
    }
    for (const auto& choice : choices_) {
        if (choice.on)
            names.push_back(choice.name);
    }
    return names;
}

}  // namespace Korvell::Games::Ludo
