#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Korvell::Games::Ludo {

class GamePlayUIManager;
class LudoGameManager;

// The desktop view's finish of the table screen. The screen itself (panels, roll button,
// info line, prize section, badges, popups) is laid-out UI the generic renderer draws;
// this view adds what a picture-less screen lacks: each panel takes its seat's colour
// (bright while that player is on turn), the default avatar shows the seat's pawn, and
// the roll button pulses while it shines. It also reads the panels back for tests.
// Main thread.
class LudoTableView : public Engine::Component {
  public:
    // Installs Ludo's art (LudoSpriteArt) for the view and adds one LudoBoardView and one
    // LudoTableView on an object kept across scene loads (later calls return the same
    // view). For development hosts that open a view.
    static LudoTableView* Install();

    // What panel `panel` (0 = the local player) shows: the seat's name ("" while the
    // panel is hidden) and whether it has the turn look.
    std::string panelName(int panel) const;
    bool panelActive(int panel) const;

  protected:
    void LateUpdate() override;

  private:
    static GamePlayUIManager* Screen();
    void Dress(const LudoGameManager& game, GamePlayUIManager& ui);
};

}  // namespace Korvell::Games::Ludo
