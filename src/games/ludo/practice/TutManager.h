#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Ludo {

// A page carousel of the tutorial: two parallel lists of page objects (a highlight and
// its main picture), one pair shown at a time, stepped by two arrow controls. `left`
// is the control that steps forward (it hides on the last page) and `right` the one
// that steps back (hidden on the first page). Main thread.
class TutManager : public Engine::Component {
  public:
    // Scene references.
    std::vector<Engine::GameObject*> hightLigts;
    std::vector<Engine::GameObject*> hightMain;
    int counter = 0;
    Engine::GameObject* right = nullptr;
    Engine::GameObject* left = nullptr;
    Engine::GameObject* mainObj = nullptr;  // not used

    // Steps forward (true) or back (false) and shows the page pair `counter`.
    void changeImage(bool value);

  protected:
    void Start() override;

  private:
    int PageCount() const;
    void ShowPage();
};

}  // namespace Korvell::Games::Ludo
