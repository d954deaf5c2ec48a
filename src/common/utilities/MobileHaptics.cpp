/*
 * Turns an intensity into a timed run of platform vibrate calls. Vibrate picks the duration and
 * records the start time, then Pulse repeats the call on each fixed step until the time is over.
 * Each path ends by destroying the scene object, so a caller needs a new instance for every pulse.
 */
#include "common/utilities/MobileHaptics.h"

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"

namespace Korvell::Common::Utilities {

bool MobileHaptics::IsActive = true;

MobileHaptics* MobileHaptics::GetInstance() {
    return Engine::GameObject::Create("MobileVibrate")->AddComponent<MobileHaptics>();
}

void MobileHaptics::Vibrate(Intensity intensity) {
    if (!IsActive) {
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    startTime = Engine::Time::timeSinceLevelLoad();
    double seconds = -1.0;  // vibrate once
    switch (intensity) {
        case Intensity::low:
            seconds = 0.1;
            break;
        case Intensity::mid:
            seconds = 0.2;
            break;
        case Intensity::high:
            seconds = 0.3;
            break;
    }
    if (seconds < 0.0) {
        Engine::Platform::haptics().Vibrate();
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    StartRoutine(Pulse(seconds));
}

Engine::Routine MobileHaptics::Pulse(double seconds) {
    // A small tolerance so that float frame clocks do not drop the last step.
    constexpr double kSlack = 1e-6;
    while (true) {
        co_await Engine::WaitForFixedUpdate{};
        // If the clock advances 0.02 s per step, a low pulse vibrates at 0.02 to 0.10, five calls,
        // and ends at 0.12.
        if (Engine::Time::timeSinceLevelLoad() - startTime > seconds + kSlack) {
            break;
        }
        Engine::Platform::haptics().Vibrate();
    }
    Engine::GameObject::Destroy(&gameObject());
}

}  // namespace Korvell::Common::Utilities
