#pragma once

#include <memory>
#include <string>

namespace Korvell::Engine {

// A sound by name with its length in seconds (the view's audio backend resolves names to
// sample data). Shared between sources.
struct AudioClip {
    std::string name;
    float length = 0.0f;

    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds) {
        return std::make_shared<AudioClip>(AudioClip{std::move(name), lengthSeconds});
    }
};

}  // namespace Korvell::Engine
