/*
 * Counts the vibrations that haptic pulses of different strength ask for. A counting device is
 * installed in the platform before each test, and Pulses starts one pulse and runs frames until it
 * is over. The on/off status is static, so it is switched on before and after each test to keep
 * one test from affecting the next.
 */
#include <gtest/gtest.h>

#include "common/utilities/MobileHaptics.h"
#include "engine/core/GameObject.h"
#include "engine/platform/CountingHaptics.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"

namespace Korvell::Common::Utilities {
namespace {

class MobileHapticsTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        haptics = std::make_shared<Engine::CountingHaptics>();
        Engine::Platform::SetHaptics(haptics);
        MobileHaptics::SetStatus(true);
    }
    void TearDown() override {
        MobileHaptics::SetStatus(true);
        EngineFixture::TearDown();
    }
    // Runs a pulse to its end (1 s of 20 ms frames, one fixed step each).
    int Pulses(void (MobileHaptics::*pulse)()) {
        // Reset here so that the result belongs to this pulse alone and the three strengths can be
        // compared.
        haptics->vibrateCount = 0;
        (MobileHaptics::GetInstance()->*pulse)();
        Tick(0.02f, 50);
        return haptics->vibrateCount;
    }
    std::shared_ptr<Engine::CountingHaptics> haptics;
};

TEST_F(MobileHapticsTest, StrongerPulsesLastLongerAndTheObjectGoes) {
    const int low = Pulses(&MobileHaptics::Low);
    const int mid = Pulses(&MobileHaptics::Mid);
    const int high = Pulses(&MobileHaptics::High);
    EXPECT_GT(low, 0);
    EXPECT_GT(mid, low);
    EXPECT_GT(high, mid);
    // 0.3 s of 20 ms physics steps.
    EXPECT_GE(high, 14);
    // 0.3 s divided by 0.02 s is 15 steps; one either way is allowed for where the pulse begins
    // and ends.
    EXPECT_LE(high, 16);
    EXPECT_EQ(Engine::GameObject::Find("MobileVibrate"), nullptr);
}

TEST_F(MobileHapticsTest, VibrationSwitchedOffMakesHighDoNothing) {
    MobileHaptics::SetStatus(false);
    EXPECT_EQ(Pulses(&MobileHaptics::High), 0);
    EXPECT_EQ(Engine::GameObject::Find("MobileVibrate"), nullptr);
}

TEST_F(MobileHapticsTest, UnknownIntensityVibratesOnce) {
    MobileHaptics::GetInstance()->Vibrate(static_cast<MobileHaptics::Intensity>(7));
    // Twenty frames are 0.4 s, longer than the High pulse, so a repeating vibration would push the
    // count above 1.
    Tick(0.02f, 20);
    EXPECT_EQ(haptics->vibrateCount, 1);
    EXPECT_EQ(Engine::GameObject::Find("MobileVibrate"), nullptr);
}

}  // namespace
}  // namespace Korvell::Common::Utilities
