// The audio backend's voices are changed on the main thread while SDL's audio thread
// mixes them (SDL's dummy audio driver runs a real callback thread).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/view/SdlAudioBackend.h"

namespace Korvell::View {
namespace {

TEST(AudioThreadTest, PlayStopAndVolumeWhileTheDeviceMixes) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend(true);
    if (!backend.deviceOpen()) {
        GTEST_SKIP() << "no dummy audio driver in this SDL";
    }
    const auto clip = Engine::AudioClip::Create("pawn_move", 0.05f);
    for (int round = 0; round < 2000; ++round) {
        const auto voice = static_cast<Engine::AudioBackend::VoiceId>(round % 16 + 1);
        backend.Play(voice, {clip.get(), 0.8f, 1.0f, round % 5 == 0});
        backend.SetVolume(voice, (round % 3) * 0.5f);
        if (round % 2 == 0) {
            backend.Stop(voice);
        }
    }
    for (Engine::AudioBackend::VoiceId v = 1; v <= 16; ++v) {
        backend.Stop(v);
    }
    EXPECT_EQ(backend.voiceCount(), 0u);
}

}  // namespace
}  // namespace Korvell::View
