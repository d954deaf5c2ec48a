/*
 * Creates the sound manager's object and fills its clip list from a fixed table of cues, lengths
 * and volumes. Asset names and clip types both derive from ClipName, so a renamed cue changes
 * both.
 */
#include "games/ludo/ui/sound/LudoSoundSceneBuilder.h"
#include "common/extensions/StringExtensions.h"

#include <cctype>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "games/ludo/ui/sound/LudoSoundManager.h"

namespace Korvell::Games::Ludo {
namespace {

struct CueContent {
    CLIP type;
    float seconds;
    float volume;
};

// Lengths of the placeholder clips; the real ones replace them with their own.
constexpr CueContent kCues[] = {
    {CLIP::GAME_OPENING, 2.0f, 1.0f},      {CLIP::WINNER_SOUND, 3.0f, 1.0f}, {CLIP::LOSER_SOUND, 3.0f, 1.0f},
    {CLIP::PLAYER_TURN, 0.5f, 1.0f},       {CLIP::ROLL_DICE, 0.8f, 1.0f},    {CLIP::PAWN_MOVE, 0.15f, 0.8f},
    {CLIP::PAWN_KILL, 0.12f, 1.0f},        {CLIP::PAWN_HOME, 1.0f, 1.0f},    {CLIP::PAWN_SAFE, 0.5f, 1.0f},
    {CLIP::TURN_TIMER_ENDING, 0.5f, 1.0f}, {CLIP::TURN_SKIP, 0.8f, 1.0f},
};

// PAWN_KILL, for example, becomes "sfx_pawn_kill".
std::string ClipAsset(CLIP type) {
    return Common::StringExtensions::ToLowerAscii("sfx_" + std::string(ClipName(type)));
}

}  // namespace

LudoSoundManager* LudoSoundSceneBuilder::Build(Engine::GameObject* parent) {
    Engine::GameObject* go = Engine::GameObject::Create("LudoSoundManager");
    if (parent != nullptr) {
        go->SetParent(parent, false);
    }
    auto* manager = go->AddComponent<LudoSoundManager>();
    // DEFAULT has no row in the table, so it gets no clip here.
    for (const CueContent& cue : kCues) {
        Common::Sound::SoundClip sound;
        sound.clip = Engine::AudioClip::Create(ClipAsset(cue.type), cue.seconds);
        // Must equal the text from ClipName, because LudoSoundManager plays a cue by passing that
        // same name to the shared manager.
        sound.type = std::string(ClipName(cue.type));
        sound.volume = cue.volume;
        manager->SoundClips.push_back(sound);
    }
    return manager;
}

}  // namespace Korvell::Games::Ludo
