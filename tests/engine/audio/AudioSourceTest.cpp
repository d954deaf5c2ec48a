/*
 * Drives an AudioSource through the engine's frame clock and checks both what it reports and what
 * it asks of the audio backend. A recording backend takes the place of real output, so a voice
 * ends only because ticks move its position, not because sound has finished. The fixture installs
 * that backend before it creates the source and removes it before the engine fixture is torn down.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"

namespace Korvell::Engine {
namespace {

// Keeps requests in call order and ignores voice ids, so tests identify a voice by its index in
// `played`.
class RecordingBackend : public AudioBackend {
  public:
    struct Played {
        std::string clip;
        float volume;
        float pitch;
        bool loop;
    };
    // The clip's name and settings are copied, so a record stays readable whatever happens to the
    // clip later.
    void Play(VoiceId, const PlayRequest& r) override {
        played.push_back({r.clip->name, r.volume, r.pitch, r.loop});
    }
    void Stop(VoiceId) override { ++stops; }
    void SetVolume(VoiceId, float v) override { volumes.push_back(v); }
    std::vector<Played> played;
    std::vector<float> volumes;
    int stops = 0;
};

class AudioSourceTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        backend = std::make_shared<RecordingBackend>();
        AudioBackend::SetCurrent(backend);
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        // The current backend is set statically, so leaving it in place would let this test's
        // recorder reach the next test.
        AudioBackend::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }
    std::shared_ptr<RecordingBackend> backend;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> dice = AudioClip::Create("dice_roll", 1.0f);
};

TEST_F(AudioSourceTest, ANonLoopingClipStopsPlayingAfterItsLengthOverPitch) {
    source->clip = dice;
    source->SetPitch(2.0f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Position advances by time × pitch: 0.25 s × 2 = 0.5 of a 1 s clip. The second tick reaches
    // 1.0 and ends it.
    Tick(0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    Tick(0.25f);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(backend->played.size(), 1u);
    EXPECT_EQ(backend->played[0].clip, "dice_roll");
    EXPECT_FLOAT_EQ(backend->played[0].pitch, 2.0f);
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedAndDisablingStops) {
    source->clip = dice;
    source->loop = true;
    source->Play();
    Tick(10.0f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // a disabled source does not play
    EXPECT_FALSE(source->isPlaying());
    // Two, not three: the play on the disabled source never reaches the backend.
    EXPECT_EQ(backend->played.size(), 2u);
}

TEST_F(AudioSourceTest, OneShotsSoundOverTheClipAndKeepTheSourcePlaying) {
    source->clip = AudioClip::Create("bgm", 0.25f);
    source->Play();
    source->PlayOneShot(AudioClip::Create("pawn_kill", 1.0f), 0.5f);
    Tick(0.5f);  // the clip ended, the one-shot still sounds
    EXPECT_TRUE(source->isPlaying());
    // The position belongs to the main clip, so it is back at 0 while the one-shot holds isPlaying
    // true.
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    Tick(0.5f);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(backend->played.size(), 2u);
    EXPECT_FLOAT_EQ(backend->played[1].volume, 0.5f);
}

TEST_F(AudioSourceTest, MuteAndVolumeReachTheBackend) {
    source->clip = dice;
    source->SetVolume(0.8f);
    source->SetMute(true);
    source->Play();
    ASSERT_EQ(backend->played.size(), 1u);
    // Muting does not suppress the request; the voice starts at volume 0, which lets unmuting
    // restore 0.8 on the running voice.
    EXPECT_FLOAT_EQ(backend->played[0].volume, 0.0f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(backend->volumes.back(), 0.8f);
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

// Progress must accumulate per tick. Multiplying the total 1.5 s by the latest pitch would give
// 0.75 and leave the clip playing at the end.
TEST_F(AudioSourceTest, ChangingPitchMidwayKeepsThePositionInTheClip) {
    source->clip = dice;
    source->Play();
    Tick(0.5f);  // half of the clip at pitch 1
    source->SetPitch(0.5f);
    Tick(0.75f);  // 0.375 more of the clip
    EXPECT_TRUE(source->isPlaying());
    Tick(0.25f);  // 0.5 + 0.5 = the whole clip
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace Korvell::Engine
