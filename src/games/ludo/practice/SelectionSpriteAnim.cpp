#include "games/ludo/practice/SelectionSpriteAnim.h"

#include <string>

#include "common/debugger/Debug.h"
#include "engine/ui/ClipPlayer.h"

namespace Korvell::Games::Ludo {

using Common::Debugger::Debug;

void SelectionSpriteAnim::OnEnable() {
    // Deactivating the object ends the routine; each activation starts a fresh one.
    StopAllRoutines();
    if (selectAnimation == nullptr) {
        Debug::LogWarning("SelectionSpriteAnim: no selectAnimation on " + gameObject().name());
        return;
    }
    StartRoutine(Pulse());
}

Engine::Routine SelectionSpriteAnim::Pulse() {
    while (selectAnimation != nullptr) {
        if (!selectAnimation->isPlaying()) {
            Debug::Log("SelectionSpriteAnim: play " + std::string(ClipName));
            if (!selectAnimation->Play(ClipName)) {
                co_return;  // no such clip: nothing to pulse
            }
        }
        co_await Engine::WaitWhile{
            [this] { return selectAnimation != nullptr && selectAnimation->isPlaying(); }};
        timer = 0;
        // At least one step, so that a clip of no length cannot spin within one frame.
        const int steps = maxTimer > 0 ? maxTimer : 1;
        while (timer < steps) {
            co_await Engine::WaitForFixedUpdate{};
            ++timer;
            Debug::Log("SelectionSpriteAnim: step " + std::to_string(timer));
        }
    }
}

}  // namespace Korvell::Games::Ludo
