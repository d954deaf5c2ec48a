// The table's sound player as the audio backend hears it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/GameConfig.h"
#include "common/launch/BaseTable.h"
#include "common/sound/RecordingAudioBackend.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"
#include "games/ludo/board/BoardSounds.h"
#include "games/ludo/ui/sound/LudoSoundManager.h"
#include "games/ludo/ui/sound/LudoSoundSceneBuilder.h"

namespace Korvell::Games::Ludo {
namespace {

using RecordingBackend = Common::Sound::Testing::RecordingAudioBackend;

// The cues that have a clip of their own, for the tests that loop over them. DEFAULT is left out
// because it has no clip and is tested separately. A new cue is covered by those loops only once
// it is added here.
constexpr CLIP kEveryCue[] = {CLIP::GAME_OPENING,      CLIP::WINNER_SOUND, CLIP::LOSER_SOUND,
                              CLIP::PLAYER_TURN,       CLIP::ROLL_DICE,    CLIP::PAWN_MOVE,
                              CLIP::PAWN_KILL,         CLIP::PAWN_HOME,    CLIP::PAWN_SAFE,
                              CLIP::TURN_TIMER_ENDING, CLIP::TURN_SKIP};

// Builds a sound manager on a recording backend, so the tests read the asset names that would be
// played instead of hearing them. Cues arrive either directly through PlayClip or by name through
// BoardSounds, and both end up in the same played list.
class LudoSoundManagerTest : public Engine::Testing::EngineFixture {
  protected:
    // The backend and the config are in place before the manager is built, and the tick lets it
    // start before a test uses it.
    void SetUp() override {
        EngineFixture::SetUp();
        backend = std::make_shared<RecordingBackend>();
        Engine::AudioBackend::SetCurrent(backend);
        Common::BaseTable::config = std::make_shared<Common::Configuration::GameConfig>("ludo");
        manager = LudoSoundSceneBuilder::Build(nullptr);
        Tick();
    }
    // The backend is released last, so the scene is torn down while it is still the current one.
    void TearDown() override {
        Common::BaseTable::config.reset();
        EngineFixture::TearDown();
        Engine::AudioBackend::SetCurrent(nullptr);
    }
    // Gives the asset name expected for a cue: the prefix "sfx_" plus the clip name in lower case,
    // so PAWN_KILL becomes "sfx_pawn_kill".
    static std::string Asset(CLIP type) {
        std::string name = "sfx_" + std::string(ClipName(type));
        for (char& ch : name) {
            // The cast to unsigned char is needed because tolower is undefined for negative char
            // values.
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        return name;
    }

    std::shared_ptr<RecordingBackend> backend;
    LudoSoundManager* manager = nullptr;
};

TEST_F(LudoSoundManagerTest, EveryCuePlaysItsOwnClip) {
    for (CLIP cue : kEveryCue) {
        // Cleared for each cue so that the comparison holds just the one clip played by this
        // round.
        backend->played.clear();
        manager->PlayClip(cue, true);
        EXPECT_EQ(backend->played, std::vector<std::string>{Asset(cue)}) << ClipName(cue);
    }
}

TEST_F(LudoSoundManagerTest, SoundSwitchedOffSilencesEveryCueInEveryForm) {
    Common::BaseTable::config->SetSoundOn(false);
    for (CLIP cue : kEveryCue) {
        manager->PlayClip(cue, true);
        manager->PlayClip(cue, false);
        // A float argument selects the overload without the stop flag, so all four ways to play a
        // cue are tried.
        manager->PlayClip(cue, 0.5f);
        manager->PlayClip(cue, true, 0.5f);
    }
    // Cues sent by name must respect the switch as well.
    BoardSounds::Play(BoardSounds::PAWN_MOVE);
    BoardSounds::Play("ROLL_DICE");
    EXPECT_TRUE(backend->played.empty());
}

TEST_F(LudoSoundManagerTest, TimerWarningStartedBeforeSwitchingOffIsStillStopped) {
    manager->PlayClip(CLIP::TURN_TIMER_ENDING, true);
    ASSERT_TRUE(manager->IsPlaying(CLIP::TURN_TIMER_ENDING));
    // The switch goes off while the warning is running. Stopping must not depend on it, or the
    // warning would play on.
    Common::BaseTable::config->SetSoundOn(false);
    manager->StopClip(CLIP::TURN_TIMER_ENDING);
    EXPECT_FALSE(manager->IsPlaying(CLIP::TURN_TIMER_ENDING));
    EXPECT_GE(backend->stops, 1);
}

TEST_F(LudoSoundManagerTest, WithoutStopAndPlayARunningClipIsNotRestarted) {
    manager->PlayClip(CLIP::GAME_OPENING, false);
    // With false, a clip that is still running is left alone, so the count stays at 1. With true
    // it is started again, which makes it 2.
    manager->PlayClip(CLIP::GAME_OPENING, false);
    EXPECT_EQ(backend->played.size(), 1u);
    manager->PlayClip(CLIP::GAME_OPENING, true);
    EXPECT_EQ(backend->played.size(), 2u);
}

TEST_F(LudoSoundManagerTest, BoardAndDiceCuesReachTheManagerAndUnknownNamesAreIgnored) {
    BoardSounds::Play(BoardSounds::PAWN_HOME);
    BoardSounds::Play("ROLL_DICE");
    // A name that matches no cue is dropped and leaves no entry in the played list.
    BoardSounds::Play("NOT_A_CUE");
    EXPECT_EQ(backend->played, (std::vector<std::string>{Asset(CLIP::PAWN_HOME), Asset(CLIP::ROLL_DICE)}));
}

TEST_F(LudoSoundManagerTest, CueWithoutAClipIsIgnored) {
    manager->PlayClip(CLIP::DEFAULT, true);
    manager->StopClip(CLIP::DEFAULT);
    EXPECT_TRUE(backend->played.empty());
}

TEST_F(LudoSoundManagerTest, ASecondManagerRemovesItselfAndTheFirstStaysThePlayer) {
    LudoSoundSceneBuilder::Build(nullptr);
    // The tick gives the second manager time to remove itself. The single entry played below shows
    // that the cue was not handled twice.
    Tick();
    EXPECT_EQ(LudoSoundManager::Instance, manager);
    BoardSounds::Play(BoardSounds::PAWN_KILL);
    EXPECT_EQ(backend->played, std::vector<std::string>{Asset(CLIP::PAWN_KILL)});

    Engine::GameObject::Destroy(&manager->gameObject());
    // Once the destroyed player is gone, Instance must be null again instead of pointing at the
    // old object.
    Tick();
    EXPECT_EQ(LudoSoundManager::Instance, nullptr);
    backend->played.clear();
    BoardSounds::Play(BoardSounds::PAWN_KILL);  // no player left: nothing, no crash
    EXPECT_TRUE(backend->played.empty());
}

}  // namespace
}  // namespace Korvell::Games::Ludo
