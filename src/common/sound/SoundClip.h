#pragma once

#include <memory>
#include <string>

namespace Korvell::Engine {
struct AudioClip;
class AudioSource;
}  // namespace Korvell::Engine

namespace Korvell::Common::Sound {

// One scene-set sound of a game's clip list: its audio, the name of the cue it serves
// and how it plays. `source` is the player made for it when the sound manager starts.
struct SoundClip {
    std::shared_ptr<Engine::AudioClip> clip;
    std::string type;
    float volume = 1.0f;
    bool loop = false;
    float pitch = 1.0f;
    Engine::AudioSource* source = nullptr;
};

}  // namespace Korvell::Common::Sound
