#include "games/ludo/practice/RulesSwipe.h"

#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "games/ludo/practice/RulesScrollbar.h"

namespace Korvell::Games::Ludo {
namespace {

// Closer than this the glide ends on the page itself.
constexpr float kSnapEpsilon = 0.001f;

}  // namespace

void RulesSwipe::OnDrag(const Engine::PointerEventData& data) {
    const auto pages = gameObject().children().size();
    auto* rect = GetComponent<Engine::RectTransform>();
    if (scrollBar == nullptr || rect == nullptr || pages < 2) {
        return;
    }
    // Pulling the pages to the left brings the next page in.
    scrollBar->DragBy(-data.delta.x, rect->ScreenRect().width * static_cast<float>(pages - 1));
}

void RulesSwipe::Update() {
    const int pages = static_cast<int>(gameObject().children().size());
    if (scrollBar == nullptr || pages == 0) {
        return;
    }
    dist = pages > 1 ? 1.0f / static_cast<float>(pages - 1) : 0.0f;
    pos.resize(static_cast<std::size_t>(pages));
    for (int i = 0; i < pages; ++i) {
        pos[static_cast<std::size_t>(i)] = dist * static_cast<float>(i);
    }

    const bool held = Engine::Input::GetMouseButton(0);
    if (held) {
        if (!held_) {
            held_ = true;
            StopRoutine(release_);
        }
        canUpdateView = false;
        return;
    }
    if (held_) {
        held_ = false;
        release_ = StartRoutine(ResumeAfterRelease());
    }
    if (!canUpdateView || scrollPos == viewScrollPos) {
        return;
    }
    int target = 0;
    for (int i = 0; i < pages; ++i) {
        if (std::fabs(scrollPos - pos[static_cast<std::size_t>(i)]) <= dist / 2.0f) {
            target = i;
            break;
        }
    }
    const float page = pos[static_cast<std::size_t>(target)];
    const float value = scrollBar->value();
    if (std::fabs(page - value) <= kSnapEpsilon) {
        // Arrived: this page is the one snapped to, and nothing moves until the next release.
        scrollBar->SetValue(page);
        scrollPos = page;
        viewScrollPos = page;
    } else {
        scrollBar->SetValue(value + (page - value) * GlidePerFrame);
    }
    ShowDot(target);
}

void RulesSwipe::LateUpdate() {
    // The pages follow the bar: page i is (place - value) page widths from the centre.
    auto* rect = GetComponent<Engine::RectTransform>();
    const auto& children = gameObject().children();
    if (scrollBar == nullptr || rect == nullptr || children.size() < 2) {
        return;
    }
    const float width = rect->ScreenRect().width;
    const float span = static_cast<float>(children.size() - 1);
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (auto* pageRect = children[i]->GetComponent<Engine::RectTransform>()) {
            const float place = static_cast<float>(i) / span;
            const Engine::Vector2 at = pageRect->anchoredPosition();
            const float offset = (place - scrollBar->value()) * span * width;
            pageRect->SetAnchoredPosition({offset, at.y});
            // Only the pages in view are drawn (nothing clips the ones beside them).
            children[i]->SetActive(std::fabs(offset) < width);
        }
    }
}

Engine::Routine RulesSwipe::ResumeAfterRelease() {
    co_await Engine::WaitForSeconds{ReleaseDelaySeconds};
    if (scrollBar != nullptr) {
        scrollPos = scrollBar->value();
    }
    viewScrollPos = -1.0f;  // snap again, even to the page it came from
    canUpdateView = true;
}

void RulesSwipe::ShowDot(int page) {
    page_ = page;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (dots[i] != nullptr) {
            dots[i]->SetActive(static_cast<int>(i) == page);
        }
    }
}

}  // namespace Korvell::Games::Ludo
