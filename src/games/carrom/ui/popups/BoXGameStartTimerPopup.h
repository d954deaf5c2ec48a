#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Korvell::Engine {
class ClipPlayer;
class GameObject;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Carrom {

struct Table;

// The round-start countdown of a best-of-three match: "Round n of m" and the seconds to
// the start. Not a popup of the stack (it blocks nothing). Created hidden and inactive;
// shown with the clip "BoxGameStartTimerShowAnim", hidden with
// "BoxGameStartTimerHideAnim", after which Deactivate switches its object off. Main
// thread.
class BoXGameStartTimerPopup : public Engine::Component {
  public:
    static constexpr const char* ShowClip = "BoxGameStartTimerShowAnim";
    static constexpr const char* HideClip = "BoxGameStartTimerHideAnim";

    Engine::Text* roundText = nullptr;
    Engine::Text* timerText = nullptr;
    Engine::ClipPlayer* anim = nullptr;
    bool isActive = false;

    static BoXGameStartTimerPopup* CreateUnder(Engine::GameObject* parent);

    // With `show`: shown (once), the round of the table, and the seconds when 0 or more.
    // Without: hidden.
    void ShowBoxGameStartTimer(const Table& table, float remainingTime, bool show);
    // With `show`: shown if needed, hidden again once the time is 0 or less; the seconds
    // are always rewritten. Without: hidden.
    void UpdateBoxGameStartTimer(std::int32_t remainingTime, bool show);
    void Deactivate();

  private:
    void Show();
    void Hide();
    void SetSeconds(std::int64_t seconds);
    Engine::Routine DeactivateAfter(float seconds);
};

}  // namespace Korvell::Games::Carrom
