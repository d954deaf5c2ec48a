#include "games/ludo/ui/screen/ScorePopUpManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"

namespace Korvell::Games::Ludo::UI {
namespace {

ScorePopUpManager* gInstance = nullptr;

}  // namespace

ScorePopUpManager* ScorePopUpManager::Instance() {
    return gInstance;
}

void ScorePopUpManager::Awake() {
    gInstance = this;
}

void ScorePopUpManager::OnDestroy() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

void ScorePopUpManager::ShowScorePopUp(const std::vector<int>& scores, int number, Engine::Vector3, PawnType,
                                       std::function<void(int)> callback) {
    scores_.assign(scores.begin(), scores.begin() + std::min<std::size_t>(scores.size(),
                                                                          static_cast<std::size_t>(std::max(number, 0))));
    callback_ = std::move(callback);
}

void ScorePopUpManager::ShowPopUp(bool) {}

bool ScorePopUpManager::IsOpen() const {
    return static_cast<bool>(callback_);
}

int ScorePopUpManager::ButtonCount() const {
    return static_cast<int>(scores_.size());
}

bool ScorePopUpManager::ClickButton(int index) {
    if (!callback_ || index < 0 || index >= ButtonCount()) {
        return false;
    }
    auto callback = std::move(callback_);
    callback_ = nullptr;
    scores_.clear();
    callback(index);
    return true;
}

}  // namespace Korvell::Games::Ludo::UI
