#pragma once

#include <string>
#include <vector>

#include "common/popups/PopupBox.h"

namespace Korvell::Engine {
class Button;
class GameObject;
}  // namespace Korvell::Engine

namespace Korvell::Games::Pool {

// The rules slides of the table's variant, one tab per slide, with previous and next
// buttons and a back button that closes. Kept (never destroyed); showing starts at the
// first slide. Main thread.
class TutorialPopupBox : public Common::UI::PopupBox {
  public:
    std::vector<Engine::GameObject*> eightBallSlides;
    std::vector<Engine::GameObject*> nineBallSlides;
    std::vector<Engine::GameObject*> eightBallTabs;
    std::vector<Engine::GameObject*> nineBallTabs;
    Engine::GameObject* eightBallSlidesParent = nullptr;
    Engine::GameObject* nineBallSlidesParent = nullptr;
    Engine::GameObject* eightBallTabsParent = nullptr;
    Engine::GameObject* nineBallTabsParent = nullptr;
    Engine::Button* prevButton = nullptr;
    Engine::Button* nextButton = nullptr;
    Engine::Button* backButton = nullptr;
    // The variant's slides and tabs (SelectVariant).
    std::vector<Engine::GameObject*> Slides;
    std::vector<Engine::GameObject*> Tabs;
    int currentIndex = 0;

    // The eight-ball slides for "classic_regular", the nine-ball ones for
    // "9ballpool_regular"; any other type keeps the choice made.
    void SelectVariant(const std::string& gameType);

    void ShowPopup(bool show) override;
    void ShowSlide(int index);
    void OnPrevious();
    void OnNext();
    void OnBack();

  protected:
    void Awake() override;
};

}  // namespace Korvell::Games::Pool
