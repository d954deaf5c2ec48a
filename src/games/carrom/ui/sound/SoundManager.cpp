/*
 * Keeps the current Carrom sound manager in a file-level pointer and gives the board callbacks
 * that look it up at each call.
 */
#include "games/carrom/ui/sound/SoundManager.h"

#include "common/utilities/MobileHaptics.h"

namespace Korvell::Games::Carrom {
namespace {

SoundManager* gInstance = nullptr;

}  // namespace

SoundManager* SoundManager::Instance() {
    return gInstance;
}

void SoundManager::Awake() {
    Common::Sound::SoundManager::Awake();
    // The base Awake must run first, so that IsCurrent can tell whether this instance is the kept
    // one.
    if (IsCurrent()) {
        gInstance = this;
    }
}

void SoundManager::OnDestroy() {
    // Destroying a duplicate must not clear the pointer to the kept instance.
    if (gInstance == this) {
        gInstance = nullptr;
    }
    Common::Sound::SoundManager::OnDestroy();
}

CarromEffects SoundManager::BoardEffects() {
    CarromEffects effects;
    // Nothing is captured, so the effects may outlive the manager. Volume and stopAndPlay arrive
    // in the opposite order to PlayClip's.
    effects.playClip = [](const std::string& clip, float volume, bool stopAndPlay) {
        if (SoundManager* sound = Instance()) {
            sound->PlayClip(clip, stopAndPlay, volume);
        }
    };
    effects.stopClip = [](const std::string& clip) {
        if (SoundManager* sound = Instance()) {
            sound->StopClip(clip);
        }
    };
    effects.vibrate = [](VibrationStrength strength) {
        auto* haptics = Common::Utilities::MobileHaptics::GetInstance();
        if (haptics == nullptr) {
            return;
        }
        if (strength == VibrationStrength::High) {
            haptics->High();
        } else {
            haptics->Low();
        }
    };
    return effects;
}

}  // namespace Korvell::Games::Carrom
