/*
 * Creates the game object that carries the sound manager and fills its clip list from a constant
 * table of cues. A cue without a row in that table gets no entry in the list.
 */
#include "games/carrom/ui/sound/CarromSoundSceneBuilder.h"

#include <string>

#include "common/extensions/StringExtensions.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "games/carrom/ui/sound/SoundManager.h"

namespace Korvell::Games::Carrom {
namespace {

struct CueContent {
    CLIP type;
    float seconds;
    float volume;
};

// The cues the game plays, with the lengths of their placeholder clips.
constexpr CueContent kCues[] = {
    {CLIP::GAME_OPENING, 1.5f, 1.0f},         {CLIP::STRIKER_HIT_BOARD, 0.15f, 1.0f},
    {CLIP::CARROMMEN_HIT_CARROMMEN, 0.1f, 1.0f}, {CLIP::CORRECT_MEN_POCKETED, 0.6f, 1.0f},
    {CLIP::STRIKER_MOVED, 0.12f, 0.6f},       {CLIP::LAST_5SECOND_TIMER, 0.4f, 1.0f},
    {CLIP::WINNER_SOUND, 3.0f, 1.0f},         {CLIP::CATAPULT, 0.3f, 1.0f},
};

// CLIP::CATAPULT, for example, gives "sfx_carrom_catapult".
std::string ClipAsset(CLIP type) {
    return Common::StringExtensions::ToLowerAscii("sfx_carrom_" + std::string(ClipName(type)));
}

}  // namespace

SoundManager* CarromSoundSceneBuilder::Build(Engine::GameObject* parent) {
    Engine::GameObject* go = Engine::GameObject::Create("SoundManager");
    // A null parent is allowed; the object then stays where Create placed it.
    if (parent != nullptr) {
        go->SetParent(parent, false);
    }
    auto* manager = go->AddComponent<SoundManager>();
    for (const CueContent& cue : kCues) {
        SoundClip sound;
        sound.clip = Engine::AudioClip::Create(ClipAsset(cue.type), cue.seconds);
        // The type keeps the cue's upper-case name, because the manager's PlayClip overloads for
        // CLIP pass exactly that name; only the audio asset is in lower case.
        sound.type = std::string(ClipName(cue.type));
        sound.volume = cue.volume;
        manager->SoundClips.push_back(sound);
    }
    return manager;
}

}  // namespace Korvell::Games::Carrom
