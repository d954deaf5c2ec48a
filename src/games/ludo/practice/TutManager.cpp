#include "games/ludo/practice/TutManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"

namespace Korvell::Games::Ludo {
namespace {

void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

void TutManager::Start() {
    SetShown(right, false);
}

int TutManager::PageCount() const {
    return static_cast<int>(std::max(hightLigts.size(), hightMain.size()));
}

void TutManager::changeImage(bool value) {
    const int count = PageCount();
    counter = std::clamp(counter + (value ? 1 : -1), 0, std::max(count - 1, 0));
    // The arrows follow the page: back while there is a page before, forward while
    // there is one after (with two pages the other arrow must come back, or the
    // carousel strands the player on one end).
    SetShown(right, counter > 0);
    SetShown(left, counter < count - 1);
    ShowPage();
}

void TutManager::ShowPage() {
    for (std::size_t i = 0; i < hightLigts.size(); ++i) {
        SetShown(hightLigts[i], false);
    }
    for (std::size_t i = 0; i < hightMain.size(); ++i) {
        SetShown(hightMain[i], false);
    }
    const auto page = static_cast<std::size_t>(counter);
    if (page < hightLigts.size()) {
        SetShown(hightLigts[page], true);
    }
    if (page < hightMain.size()) {
        SetShown(hightMain[page], true);
    }
}

}  // namespace Korvell::Games::Ludo
