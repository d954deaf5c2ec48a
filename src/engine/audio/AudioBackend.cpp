/*
 * Holds the one process-wide audio backend, created silent on first use.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/SilentAudioBackend.h"

namespace Korvell::Engine {
namespace {

std::shared_ptr<AudioBackend>& TheBackend() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudioBackend>();
    return backend;
}

}  // namespace

AudioBackend& AudioBackend::Current() {
    return *TheBackend();
}

void AudioBackend::SetCurrent(std::shared_ptr<AudioBackend> backend) {
    // Null installs a new silent backend, so Current always has an object to dereference.
    TheBackend() = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
}

}  // namespace Korvell::Engine
