#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

class GamePlayUIManager;
class LudoGameManager;

// The table screen as the player sees it, laid out over the board: four player panels
// placed relative to the local colour (panel 0, bottom left, is always the local player;
// colour p sits at (p − local + 4) mod 4, clockwise), the die with the last number next
// to the active player's panel, the match clock, the info line and the popups. It mirrors
// the game manager's table and GamePlayUIManager's state every LateUpdate into UI models
// the view draws; its buttons act through GamePlayUIManager (roll, popup button, pawn
// choice), so a tap in the window does what the screen's own buttons do. Main thread.
class LudoTableView : public Engine::Component {
  public:
    // Adds one LudoBoardView and one LudoTableView on an object kept across scene loads
    // (later calls return the same view). For development hosts that open a view.
    static LudoTableView* Install();

    // Read by tests: what the panels show.
    const std::string& panelName(int panel) const;
    bool panelActive(int panel) const;
    int shownDie() const { return shownDie_; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    struct Panel {
        Engine::GameObject* root = nullptr;
        Engine::Image* glow = nullptr;
        Engine::Image* avatar = nullptr;
        Engine::Text* name = nullptr;
        Engine::Text* detail = nullptr;
        Engine::Image* timer = nullptr;
        std::string shownName;
        bool active = false;
    };
    void Build();
    void Mirror(const LudoGameManager& game, GamePlayUIManager* ui);
    void MirrorPopups(GamePlayUIManager* ui);
    void HideAll();
    static void TuckAwayModel(GamePlayUIManager& ui);

    Engine::GameObject* canvas_ = nullptr;
    std::array<Panel, 4> panels_{};
    Engine::Image* die_ = nullptr;
    Engine::Button* dieButton_ = nullptr;
    Engine::Text* rollHint_ = nullptr;
    Engine::Text* info_ = nullptr;
    Engine::Image* infoBg_ = nullptr;
    Engine::Text* clock_ = nullptr;
    Engine::GameObject* popup_ = nullptr;
    Engine::Text* popupTitle_ = nullptr;
    Engine::Text* popupMessage_ = nullptr;
    Engine::Text* popupButtonLabel_ = nullptr;
    Engine::GameObject* choice_ = nullptr;
    std::array<Engine::Button*, 4> choiceButtons_{};
    std::array<Engine::Text*, 4> choiceLabels_{};
    GamePlayUIManager* ui_ = nullptr;  // refreshed every frame, never kept across frames
    int shownDie_ = 0;
    float turnTotal_ = 0;
};

}  // namespace Korvell::Games::Ludo
