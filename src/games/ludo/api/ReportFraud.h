#pragma once

#include <string>
#include <vector>

namespace Korvell::Games::Ludo {

struct Table;

// The fraud part of the issue report: a switch, a button that opens and closes the list
// of the other players, and one choice per other player. Names are reported only while
// the switch is on. Main thread.
class ReportFraud {
  public:
    struct Choice {
        std::string name;
        bool on = false;
    };

    // One choice per seat whose name differs from the local player's.
    void Instanstiate(const Table& table);

    // On shows the list button; off switches every choice off, closes the list and
    // hides the button.
    void SetReportFraudToggle(bool on);
    // The list button opens and closes the list alternately (only while it is shown).
    void OnSelectFraudPlayerListButton();
    // Switches the choice of a player (by position); false outside the list.
    bool SetChoice(std::size_t index, bool on);
    // Everything off and closed (the form's reset).
    void Reset();

    // The names to report: the choices that are on, while the switch is on.
    std::vector<std::string> ReportedPlayers() const;

    bool reportFraudToggle() const { return reportFraudToggle_; }
    bool selectButtonShown() const { return selectButtonShown_; }
    bool isFraudUserListon() const { return isFraudUserListon_; }
    const std::vector<Choice>& FraudUsersToggles() const { return choices_; }

  private:
    bool reportFraudToggle_ = false;
    bool selectButtonShown_ = false;
    bool isFraudUserListon_ = false;
    std::vector<Choice> choices_;
};

}  // namespace Korvell::Games::Ludo
