/*
 * Builds the sound player's object and fills its clip list from a fixed table, one entry for each
 * cue except DEFAULT. Each entry is stored under the same ClipName text that SoundManager later
 * plays, stops and queries by, so table and lookup agree without a second list of names.
 */
#include "games/pool/ui/sound/PoolSoundSceneBuilder.h"

#include <string>

#include "common/extensions/StringExtensions.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "games/pool/ui/sound/SoundManager.h"

namespace Korvell::Games::Pool {
namespace {

struct CueContent {
    CLIP type;
    float seconds;
    float volume;
    bool loop;
};

// Lengths of the placeholder clips; the real ones replace them with their own.
constexpr CueContent kCues[] = {
    {CLIP::GAME_OPENING, 2.0f, 1.0f, false},  {CLIP::LAST_5SECOND_TIMER, 0.5f, 1.0f, false},
    {CLIP::WINNER_SOUND, 3.0f, 1.0f, false},  {CLIP::LOSER_SOUND, 3.0f, 1.0f, false},
    {CLIP::PLAYER_TURN, 0.5f, 1.0f, false},   {CLIP::CUE_STRIKE, 0.2f, 1.0f, false},
    {CLIP::BALL_ROLLING, 0.6f, 0.6f, false},  {CLIP::BALL_IN_RACK, 0.3f, 1.0f, false},
    {CLIP::BALL_HIT_BALL, 0.1f, 1.0f, false}, {CLIP::BALL_HIT_RAIL, 0.1f, 1.0f, false},
    {CLIP::FOUL, 0.8f, 1.0f, false},          {CLIP::BALL_POCKETED, 0.4f, 1.0f, false},
};

}  // namespace

// With a null parent the new object is simply left unparented.
SoundManager* PoolSoundSceneBuilder::Build(Engine::GameObject* parent) {
    Engine::GameObject* go = Engine::GameObject::Create("SoundManager");
    if (parent != nullptr) {
        go->SetParent(parent, false);
    }
    auto* manager = go->AddComponent<SoundManager>();
    for (const CueContent& cue : kCues) {
        Common::Sound::SoundClip sound;
        const std::string name(ClipName(cue.type));
        // Only the audio's name is lowered: BALL_HIT_RAIL gives "sfx_pool_ball_hit_rail", while
        // sound.type keeps the upper-case name, which is the text the cue overloads pass on.
        sound.clip = Engine::AudioClip::Create(Common::StringExtensions::ToLowerAscii("sfx_pool_" + name), cue.seconds);
        sound.type = name;
        sound.volume = cue.volume;
        sound.loop = cue.loop;
        manager->SoundClips.push_back(sound);
    }
    return manager;
}

}  // namespace Korvell::Games::Pool
