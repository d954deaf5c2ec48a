#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class Toggle;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

struct Table;

// The fraud part of the issue report: a switch, a button that opens and closes the list
// of the other players, and one choice per other player. Names are reported only while
// the switch is on. With its scene references set and Bind() called, the switch, the
// button and the player choices drive it and show its state; without them it is the
// model alone. Main thread.
class ReportFraud {
  public:
    struct Choice {
        std::string name;
        bool on = false;
    };
    // Makes the switch of player `index` named `name` under the list (the player-choice
    // template).
    using ChoiceTemplate =
        std::function<Engine::Toggle*(Engine::GameObject* list, std::size_t index, const std::string& name)>;

    // Scene references (optional).
    Engine::GameObject* FraudUsersDropdownPanel = nullptr;  // the player list
    ChoiceTemplate fraudUserTemplate;
    Engine::Toggle* ReportFraudToggle = nullptr;
    Engine::Button* SelectFraudPlayerListButton = nullptr;

    // Wires the switch and the list button to this part and shows its state.
    void Bind();

    // One choice per seat whose name differs from the local player's (and its switch
    // under the list when bound; the previous ones go).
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
    // The player switches under the list, in the order of FraudUsersToggles().
    std::vector<Engine::Toggle*> ChoiceSwitches() const;

  private:
    void Show();

    bool reportFraudToggle_ = false;
    bool selectButtonShown_ = false;
    bool isFraudUserListon_ = false;
    std::vector<Choice> choices_;
    std::vector<Engine::WeakRef<Engine::Toggle>> switches_;
};

}  // namespace Korvell::Games::Ludo
