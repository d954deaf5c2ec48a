#include "games/ludo/ui/sound/LudoSoundManager.h"

#include <string>

#include "common/config/GameConfig.h"
#include "common/debugger/Debug.h"
#include "common/launch/BaseTable.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "games/ludo/board/BoardSounds.h"

namespace Korvell::Games::Ludo {

using Common::Debugger::Debug;

LudoSoundManager* LudoSoundManager::Instance = nullptr;

bool LudoSoundManager::IsSoundOn() {
    const auto& config = Common::BaseTable::config;
    return config == nullptr || config->IsSoundOn();
}

void LudoSoundManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        Engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
    isInstance_ = true;
    // The board and the dice name their cues; unknown names are logged and ignored.
    BoardSounds::SetPlayer([](const std::string& name) {
        const auto type = ParseClip(name);
        if (!type) {
            Debug::LogWarning("SoundManager unknown cue : " + name);
            return;
        }
        if (Instance != nullptr) {
            Instance->PlayClip(*type, true);
        }
    });
}

void LudoSoundManager::Start() {
    MakePlayers();
}

void LudoSoundManager::OnDestroy() {
    if (isInstance_) {
        Instance = nullptr;
        BoardSounds::SetPlayer(nullptr);
    }
}

void LudoSoundManager::MakePlayers() {
    if (playersMade_) {
        return;
    }
    playersMade_ = true;
    soundClips = SoundClips;
    for (SoundClip& sound : soundClips) {
        auto* source = gameObject().AddComponent<Engine::AudioSource>();
        source->clip = sound.clip;
        source->SetVolume(sound.volume);
        source->loop = sound.loop;
        source->SetPitch(sound.pitch);
        source->playOnAwake = false;
        sound.source = source;
    }
}

SoundClip* LudoSoundManager::Find(CLIP type) {
    MakePlayers();
    for (SoundClip& sound : soundClips) {
        if (sound.type == type && sound.source != nullptr && sound.clip != nullptr) {
            return &sound;
        }
    }
    return nullptr;
}

const SoundClip* LudoSoundManager::Find(CLIP type) const {
    for (const SoundClip& sound : soundClips) {
        if (sound.type == type && sound.source != nullptr && sound.clip != nullptr) {
            return &sound;
        }
    }
    return nullptr;
}

void LudoSoundManager::PlayClip(CLIP type, bool stopAndPlay) {
    if (!IsSoundOn()) {
        return;
    }
    Debug::LogWarning("SoundManager PlayClip : " + std::string(ClipName(type)));
    SoundClip* sound = Find(type);
    if (sound == nullptr) {
        return;
    }
    if (!sound->source->isPlaying() || stopAndPlay) {
        sound->source->Stop();
        sound->source->Play();
    }
}

void LudoSoundManager::PlayClip(CLIP type, float volume) {
    PlayClip(type, true, volume);
}

void LudoSoundManager::PlayClip(CLIP type, bool stopAndPlay, float volume) {
    if (SoundClip* sound = Find(type)) {
        sound->source->SetVolume(volume);
    }
    PlayClip(type, stopAndPlay);
}

void LudoSoundManager::StopClip(CLIP type) {
    Debug::LogWarning("SoundManager StopClip : " + std::string(ClipName(type)));
    SoundClip* sound = Find(type);
    if (sound != nullptr && sound->source->isPlaying()) {
        sound->source->Stop();
    }
}

bool LudoSoundManager::IsPlaying(CLIP type) const {
    const SoundClip* sound = Find(type);
    return sound != nullptr && sound->source->isPlaying();
}

}  // namespace Korvell::Games::Ludo
