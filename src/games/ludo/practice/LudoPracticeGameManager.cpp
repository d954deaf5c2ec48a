#include "games/ludo/practice/LudoPracticeGameManager.h"

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"

namespace Korvell::Games::Ludo {
namespace {

LudoPracticeGameManager* gInstance = nullptr;

}  // namespace

LudoPracticeGameManager* LudoPracticeGameManager::Instance() {
    return gInstance;
}

void LudoPracticeGameManager::Awake() {
    if (gInstance != nullptr && gInstance != this) {
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    gInstance = this;
}

void LudoPracticeGameManager::OnDestroy() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

void LudoPracticeGameManager::Initialize(const Table& table) {
    PracticeTable = table;
    Common::Debugger::Debug::LogWarning("LudoPracticeGameManager: the tutorial is not built yet");
}

void LudoPracticeGameManager::RollDice() {}
void LudoPracticeGameManager::DicerollCompleted() {}
void LudoPracticeGameManager::PawnSelectionPopup() {}
std::vector<int> LudoPracticeGameManager::GetMovablePawns() const {
    return {};
}
void LudoPracticeGameManager::PawnSelected() {}
void LudoPracticeGameManager::MovePawnCompleted() {}
void LudoPracticeGameManager::StartFtues() {}
void LudoPracticeGameManager::EnablePawns(bool) {}
void LudoPracticeGameManager::GoBackToPlatform() {}

}  // namespace Korvell::Games::Ludo
