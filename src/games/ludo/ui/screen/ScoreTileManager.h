#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {
class BoardManager;
}

namespace Korvell::Games::Ludo::UI {

// The score badges of a speed match: while the score button is held, one badge per
// scored cell of the board (its score in the cell colour's sprite) stands over the cell
// and the pawns there are hidden. Sits on the score button's object. Main thread.
class ScoreTileManager : public Engine::Component,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler {
  public:
    bool isScoreDisplayed = false;
    Engine::Button* scoreButton = nullptr;
    Engine::GameObject* toastObject = nullptr;  // badge template (inactive)
    Engine::GameObject* panel = nullptr;        // the badges' parent, fills the screen
    Engine::RectTransform* canvasRect = nullptr;
    std::vector<std::string> ScoreImageSprite;  // by the board's colour code 0..9
    BoardManager* boardManager = nullptr;
    // Run when a press shows the badges (the screen closes its popups and tells the host).
    std::function<void()> onPressed;

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    // Press and release, as the pointer does (bots and tests).
    void Press();
    void Release();

    // Nothing while the score button is not interactable; otherwise rebuilds the badges
    // (show) or removes them, and hides or shows the pawns on the scored cells.
    void ShowScoresAtCells(bool show);
    const std::vector<Engine::GameObject*>& Badges() const { return badges_; }

  private:
    void RemoveBadges();
    std::vector<Engine::GameObject*> badges_;
};

}  // namespace Korvell::Games::Ludo::UI
