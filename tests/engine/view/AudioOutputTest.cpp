// Sound cues reach the mixed output while sound is on, and nothing does while it is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/support/EngineFixture.h"
#include "engine/view/SdlAudioBackend.h"

namespace Korvell::View {
namespace {

// Plays cues through an AudioSource whose backend is installed as the current one, then has the
// test call Mix itself and measure the buffer that comes back. Time therefore moves only by the
// samples a test pulls, which makes clip lengths and mute changes exact to check. Peak reduces a
// buffer to its largest absolute sample, so 0 means complete silence.
float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) {
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

class AudioOutputTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        backend = std::make_shared<SdlAudioBackend>(false);
        Engine::AudioBackend::SetCurrent(backend);
        source = Engine::GameObject::Create("Sounds")->AddComponent<Engine::AudioSource>();
    }
    void TearDown() override {
        Engine::AudioBackend::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }
    std::vector<float> Pull(int samples) {
        std::vector<float> out(static_cast<std::size_t>(samples), 0.0f);
        backend->Mix(out);
        return out;
    }

    std::shared_ptr<SdlAudioBackend> backend;
    Engine::AudioSource* source = nullptr;
};

TEST_F(AudioOutputTest, APlayedCueSoundsForItsLengthThenStops) {
    source->clip = Engine::AudioClip::Create("dice_roll", 0.1f);
    source->Play();
    const auto first = Pull(SdlAudioBackend::kSampleRate / 20);  // 50 ms
    EXPECT_GT(Peak(first), 0.1f);
    // This second 50 ms uses up the rest of the 0.1 s clip, so the next pull lies wholly past its
    // end.
    Pull(SdlAudioBackend::kSampleRate / 20);
    EXPECT_EQ(Peak(Pull(1000)), 0.0f) << "sounds past the clip's length";
    EXPECT_EQ(backend->voiceCount(), 0u);
}

TEST_F(AudioOutputTest, MutedOrZeroVolumeSourcesAreSilentAndStopSilencesAtOnce) {
    struct Case {
        const char* name;
        bool mute;
        float volume;
        bool audible;
    };
    for (const Case& c : {Case{"on", false, 1.0f, true}, Case{"muted", true, 1.0f, false},
                          Case{"volume0", false, 0.0f, false}}) {
        SCOPED_TRACE(c.name);
        // Each row pulls only 2000 samples of a 1 s clip, so a voice left from the row before
        // could still sound and spoil a silent case.
        source->Stop();
        source->SetMute(c.mute);
        source->SetVolume(c.volume);
        source->clip = Engine::AudioClip::Create("pawn_move", 1.0f);
        source->Play();
        EXPECT_EQ(Peak(Pull(2000)) > 0.05f, c.audible);
    }
    source->SetMute(false);
    source->SetVolume(1.0f);
    source->Play();
    EXPECT_GT(Peak(Pull(2000)), 0.05f);
    source->SetMute(true);  // switched off while sounding
    EXPECT_EQ(Peak(Pull(2000)), 0.0f);
    source->SetMute(false);
    source->Stop();
    EXPECT_EQ(Peak(Pull(2000)), 0.0f);
}

TEST_F(AudioOutputTest, ManyVoicesNeverClip) {
    // Twelve cues overlap in one pull, where a plain sum could pass 1.0. The lower bound below
    // keeps a silent buffer from passing.
    for (int i = 0; i < 12; ++i) {
        source->PlayOneShot(Engine::AudioClip::Create("cue" + std::to_string(i), 1.0f));
    }
    const auto out = Pull(4000);
    EXPECT_GT(Peak(out), 0.1f);
    EXPECT_LE(Peak(out), 1.0f);
}

}  // namespace
}  // namespace Korvell::View
