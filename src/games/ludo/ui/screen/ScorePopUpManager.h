#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "games/ludo/board/PawnType.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo::UI {

class SelectPawn;

// The pawn-choice popup: when several of the player's own pawns share the tapped cell,
// one button per pawn (showing its score) lets the player choose. The buttons sit in a
// grid of one column (fewer than four) or two, in a bubble above the cell. A scene
// singleton (Instance); main thread.
class ScorePopUpManager : public Engine::Component {
  public:
    static ScorePopUpManager* Instance();

    // Scene references.
    Engine::RectTransform* parentPanelRect = nullptr;      // the buttons' grid
    Engine::RectTransform* rootParentPanelRect = nullptr;  // the bubble
    Engine::GameObject* toastObject = nullptr;             // button template (inactive)
    Engine::RectTransform* canvasRect = nullptr;
    Engine::GameObject* BgDismisser = nullptr;  // catches taps beside the bubble
    std::vector<Engine::GameObject*> ToastObjects;
    std::vector<Engine::GameObject*> removeList;
    float offset = 10.0f;
    SelectPawn* rootParentToast = nullptr;
    Engine::Image* parentImage = nullptr;
    std::vector<std::string> ButtonPanelSprite;  // per colour
    std::vector<std::string> ButtonSprite;       // per colour
    bool buttonClicked = false;
    int index = -1;
    std::string buttonSprite;
    std::string panelSprite;
    // Grid geometry: button cell size and spacing, pixels.
    float cellWidth = 170.0f;
    float cellHeight = 110.0f;
    float spacing = 12.0f;
    float padding = 16.0f;

    // Opens the popup at a screen point with `number` buttons, button i showing
    // scores[i]; `callback` receives the index of the button pressed, then the popup
    // hides. The buttons show after two frames (laid out first).
    void ShowScorePopUp(const std::vector<int>& scores, int number, Engine::Vector3 pos, PawnType color,
                        std::function<void(int)> callback);
    // Shows (alpha 1) or hides (alpha 0) the buttons and the panel, and the dismisser.
    void ShowPopUp(bool show);
    // Closes without a choice (the turn moved on).
    void Hide();

    int GridColumns() const { return columns_; }

    // For bots and tests: the popup waits for a press.
    bool IsOpen() const;
    int ButtonCount() const;
    // Presses button `index`, as a tap on it would; false when there is no such button.
    bool ClickButton(int index);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Engine::Routine PlaceAndShow();
    void RemoveButtons();
    void LayOut();
    void Clicked(int position);

    std::function<void(int)> callback_;
    Engine::RoutineHandle routine_;
    Engine::Vector3 point_;
    int columns_ = 1;
};

}  // namespace Korvell::Games::Ludo::UI
