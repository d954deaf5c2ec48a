/*
 * Points Instance at the player the base class reports as current, and clears it only when that
 * same player is destroyed.
 */
#include "games/pool/ui/sound/SoundManager.h"

namespace Korvell::Games::Pool {

SoundManager* SoundManager::Instance = nullptr;

void SoundManager::Awake() {
    Common::Sound::SoundManager::Awake();
    if (IsCurrent()) {
        Instance = this;
    }
}

void SoundManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
    Common::Sound::SoundManager::OnDestroy();
}

}  // namespace Korvell::Games::Pool
