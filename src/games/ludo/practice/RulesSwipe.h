#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Ludo {

class RulesScrollbar;

// A snapping page scroller for the tutorial's rules: the pages are this object's
// children, page i sits at i / (pages - 1) on the scroll bar. While the pointer is held
// nothing snaps; 0.3 s after it is released the bar's value is taken as the scroll
// position and the bar glides (5 % of the remaining way per frame) to the page nearest
// to it, whose dot alone is shown. A drag over the pages moves the bar. Main thread.
class RulesSwipe : public Engine::Component, public Engine::IDragHandler {
  public:
    static constexpr float ReleaseDelaySeconds = 0.3f;
    static constexpr float GlidePerFrame = 0.05f;

    // Scene references.
    RulesScrollbar* scrollBar = nullptr;
    std::vector<Engine::GameObject*> dots;  // one per page

    float scrollPos = 0.0f;
    std::vector<float> pos;       // each page's place on the bar
    float viewScrollPos = -1.0f;  // the place of the page last snapped to
    float dist = 0.0f;
    bool canUpdateView = true;

    // The page whose dot is shown (-1 before the first frame).
    int currentPage() const { return page_; }

    void OnDrag(const Engine::PointerEventData& data) override;

  protected:
    void Update() override;
    void LateUpdate() override;

  private:
    Engine::Routine ResumeAfterRelease();
    void ShowDot(int page);

    bool held_ = false;
    int page_ = -1;
    Engine::RoutineHandle release_;
};

}  // namespace Korvell::Games::Ludo
