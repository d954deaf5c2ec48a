// The shared sound manager over a game's clip list, as the audio backend hears it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/config/GameConfig.h"
#include "common/launch/BaseTable.h"
#include "common/sound/RecordingAudioBackend.h"
#include "common/sound/SoundManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"

namespace Korvell::Common::Sound {
namespace {

using RecordingBackend = Testing::RecordingAudioBackend;

// Runs one manager over a two-entry clip list and compares what reaches the recording backend. The
// fixture shares ownership of the backend, so the tests can read the recordings while the engine
// uses it.
class SoundManagerTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        backend = std::make_shared<RecordingBackend>();
        // Installed before the manager exists, so that no clip can start on another backend.
        Engine::AudioBackend::SetCurrent(backend);
        BaseTable::config = std::make_shared<Configuration::GameConfig>("table");
        manager = Make();
        // Lets the manager start before a test plays anything.
        Tick();
    }
    void TearDown() override {
        BaseTable::config.reset();
        EngineFixture::TearDown();
        // Removed last, after the engine has been taken down with the recording backend still in
        // place.
        Engine::AudioBackend::SetCurrent(nullptr);
    }
    // Another game's clip list: two cues, the second quieter.
    static SoundManager* Make() {
        auto* made = Engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
        // The first entry names no volume and is expected to play at 1.0; the second sets 0.4.
        made->SoundClips = {
            {.clip = Engine::AudioClip::Create("sfx_strike", 0.5f), .type = "CUE_STRIKE"},
            {.clip = Engine::AudioClip::Create("sfx_foul", 0.5f), .type = "FOUL", .volume = 0.4f}};
        return made;
    }

    std::shared_ptr<RecordingBackend> backend;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, EachNamedCuePlaysItsClipAtItsVolume) {
    manager->PlayClip("CUE_STRIKE", true);
    manager->PlayClip("FOUL", true);
    // A name missing from the list is passed over without a sound, so two clips are recorded for
    // three calls.
    manager->PlayClip("NOT_IN_THE_LIST", true);
    EXPECT_EQ(backend->played, (std::vector<std::string>{"sfx_strike", "sfx_foul"}));
    EXPECT_EQ(backend->volumes, (std::vector<float>{1.0f, 0.4f}));
}

TEST_F(SoundManagerTest, TheSoundSwitchIsReadAtEveryPlay) {
    BaseTable::config->SetSoundOn(false);
    // Played while sound is off, this is dropped rather than kept for later: the single recorded
    // start belongs to the call after the switch.
    manager->PlayClip("FOUL", true);
    BaseTable::config->SetSoundOn(true);
    manager->PlayClip("FOUL", true);
    EXPECT_EQ(backend->played, std::vector<std::string>{"sfx_foul"});
}

TEST_F(SoundManagerTest, VolumeFormSetsTheVolumeAndRestarts) {
    // A float as second argument selects the volume form; the bool in the other tests selects the
    // plain one.
    manager->PlayClip("CUE_STRIKE", 0.25f);
    // No frame has passed, so the 0.5 s clip cannot have ended, yet it must start a second time.
    manager->PlayClip("CUE_STRIKE", 0.25f);
    EXPECT_EQ(backend->played.size(), 2u);
    EXPECT_EQ(backend->volumes.back(), 0.25f);
}

TEST_F(SoundManagerTest, TheFirstManagerIsKeptUntilItGoes) {
    // A second manager arriving later must not take the first one's place.
    Make();
    Tick();
    EXPECT_EQ(SoundManager::Current(), manager);
    Engine::GameObject::Destroy(&manager->gameObject());
    Tick();
    // With the first one destroyed there is no current manager: the second does not move up.
    EXPECT_EQ(SoundManager::Current(), nullptr);
}

}  // namespace
}  // namespace Korvell::Common::Sound
