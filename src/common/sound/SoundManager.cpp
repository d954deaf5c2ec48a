/*
 * Plays named cues through one audio source per clip, all added to the manager's own object. Awake
 * settles which instance is kept, and the sources are made at Start or at the first non-const
 * lookup, whichever comes first. The play calls end in the two-argument PlayClip, the one place
 * that checks the sound switch.
 */
#include "common/sound/SoundManager.h"

#include <string>
#include <utility>

#include "common/config/GameConfig.h"
#include "common/debugger/Debug.h"
#include "common/launch/BaseTable.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace Korvell::Common::Sound {
namespace {

using Debugger::Debug;

// Returned by reference so that Awake and OnDestroy can assign the one shared pointer.
SoundManager*& Kept() {
    static SoundManager* kept = nullptr;
    return kept;
}

}  // namespace

SoundManager* SoundManager::Current() {
    return Kept();
}

bool SoundManager::IsSoundOn() {
    const auto& config = BaseTable::config;
    return config == nullptr || config->IsSoundOn();
}

void SoundManager::Awake() {
    // A second instance leaves with `isInstance_` still false, so its OnDestroy does not clear the
    // kept pointer.
    if (Kept() != nullptr && Kept() != this) {
        Engine::GameObject::Destroy(this);
        return;
    }
    Kept() = this;
    isInstance_ = true;
}

void SoundManager::Start() {
    MakePlayers();
}

void SoundManager::OnDestroy() {
    if (isInstance_) {
        Kept() = nullptr;
        isInstance_ = false;
    }
}

void SoundManager::MakePlayers() {
    if (playersMade_) {
        return;
    }
    playersMade_ = true;
    // From here on the private copy is used, so later edits to `SoundClips` have no effect. It is
    // not resized again, which keeps the pointers returned by Find valid.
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

SoundClip* SoundManager::Find(std::string_view type) {
    MakePlayers();
    return const_cast<SoundClip*>(std::as_const(*this).Find(type));
}

// Entries without audio are passed over, so a later one of the same name can serve the cue. This
// form cannot make the sources, so before they exist it finds nothing and IsPlaying is false.
const SoundClip* SoundManager::Find(std::string_view type) const {
    for (const SoundClip& sound : soundClips) {
        if (sound.type == type && sound.source != nullptr && sound.clip != nullptr) {
            return &sound;
        }
    }
    return nullptr;
}

void SoundManager::PlayClip(std::string_view type, bool stopAndPlay) {
    if (!IsSoundOn()) {
        return;
    }
    Debug::LogWarning("SoundManager PlayClip : " + std::string(type));
    SoundClip* sound = Find(type);
    if (sound == nullptr) {
        return;
    }
    // With `stopAndPlay` false a running loop carries on undisturbed when its cue is asked for
    // again.
    if (!sound->source->isPlaying() || stopAndPlay) {
        sound->source->Stop();
        sound->source->Play();
    }
}

void SoundManager::PlayClip(std::string_view type, float volume) {
    PlayClip(type, true, volume);
}

void SoundManager::PlayClip(std::string_view type, bool stopAndPlay, float volume) {
    if (SoundClip* sound = Find(type)) {
        // The volume stays on the source: after a play at 0.3, a later play without a volume is
        // still at 0.3.
        sound->source->SetVolume(volume);
    }
    PlayClip(type, stopAndPlay);
}

void SoundManager::StopClip(std::string_view type) {
    Debug::LogWarning("SoundManager StopClip : " + std::string(type));
    SoundClip* sound = Find(type);
    if (sound != nullptr && sound->source->isPlaying()) {
        sound->source->Stop();
    }
}

bool SoundManager::IsPlaying(std::string_view type) const {
    const SoundClip* sound = Find(type);
    return sound != nullptr && sound->source->isPlaying();
}

}  // namespace Korvell::Common::Sound
