/*
 * Routes cue names from BoardSounds to the current manager's clips, from Awake until OnDestroy.
 */
#include "games/ludo/ui/sound/LudoSoundManager.h"

#include <string>

#include "common/debugger/Debug.h"
#include "games/ludo/board/BoardSounds.h"

namespace Korvell::Games::Ludo {

LudoSoundManager* LudoSoundManager::Instance = nullptr;

void LudoSoundManager::Awake() {
    SoundManager::Awake();
    // An instance that is not the current one registers nothing.
    if (!IsCurrent()) {
        return;
    }
    Instance = this;
    // The board and the dice name their cues; unknown names are logged and ignored.
    BoardSounds::SetPlayer([](const std::string& name) {
        const auto type = ParseClip(name);
        if (!type) {
            Common::Debugger::Debug::LogWarning("SoundManager unknown cue : " + name);
            return;
        }
        // Looked up at call time, so the handler holds no pointer to a particular manager.
        if (Instance != nullptr) {
            Instance->PlayClip(*type, true);
        }
    });
}

void LudoSoundManager::OnDestroy() {
    // Destroying a duplicate must leave the current manager's handler in place.
    if (IsCurrent()) {
        Instance = nullptr;
        BoardSounds::SetPlayer(nullptr);
    }
    SoundManager::OnDestroy();
}

}  // namespace Korvell::Games::Ludo
