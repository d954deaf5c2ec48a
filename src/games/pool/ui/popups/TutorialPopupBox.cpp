/*
 * Runs the rules slides: it picks one variant's slides and tab marks, shows one at a time and
 * steps through them. SelectVariant copies the chosen lists into Slides and Tabs, and the other
 * methods work on those copies without knowing the variant. Paging goes through ShowSlide, which
 * keeps currentIndex, the visible slide, the tab mark and the two arrow buttons in step.
 */
#include "games/pool/ui/popups/TutorialPopupBox.h"

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "games/pool/protocol/GameTypes.h"

namespace Korvell::Games::Pool {

using Common::Debugger::Debug;

namespace {

void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

// A filled Slides list means SelectVariant has already run, and that choice must survive a later
// Awake; eight-ball is just the fallback.
void TutorialPopupBox::Awake() {
    canDestroy = false;
    if (Slides.empty()) {
        SelectVariant(std::string(GameTypes::Classic));
    }
}

// Copies the pointers, so slides added to the source lists afterwards are not seen. currentIndex
// is left alone, as the next ShowPopup(true) goes to slide 0 anyway.
void TutorialPopupBox::SelectVariant(const std::string& gameType) {
    const bool eight = gameType == GameTypes::Classic;
    const bool nine = gameType == GameTypes::NineBall;
    if (!eight && !nine) {
        return;
    }
    Slides = eight ? eightBallSlides : nineBallSlides;
    Tabs = eight ? eightBallTabs : nineBallTabs;
    SetActive(eightBallSlidesParent, eight);
    SetActive(eightBallTabsParent, eight);
    SetActive(nineBallSlidesParent, nine);
    SetActive(nineBallTabsParent, nine);
}

void TutorialPopupBox::ShowPopup(bool show) {
    PopupBox::ShowPopup(show);
    if (show) {
        ShowSlide(0);
    }
}

// An index outside the list leaves the current slide as it is and logs an error, which is also
// what happens for index 0 while no slides are set.
void TutorialPopupBox::ShowSlide(int index) {
    if (index < 0 || index >= static_cast<int>(Slides.size())) {
        Debug::LogError("Invalid index : " + std::to_string(index));
        return;
    }
    for (Engine::GameObject* slide : Slides) {
        SetActive(slide, false);
    }
    for (Engine::GameObject* tab : Tabs) {
        SetActive(tab, false);
    }
    currentIndex = index;
    SetActive(Slides[static_cast<std::size_t>(index)], true);
    // Tabs may be shorter than Slides; such a slide is shown without a mark.
    if (static_cast<std::size_t>(index) < Tabs.size()) {
        SetActive(Tabs[static_cast<std::size_t>(index)], true);
    }
    if (prevButton != nullptr) {
        // The arrows are disabled at the ends: with four slides, index 0 blocks the previous
        // button and index 3 the next one.
        prevButton->interactable = index != 0;
    }
    if (nextButton != nullptr) {
        nextButton->interactable = index != static_cast<int>(Slides.size()) - 1;
    }
}

void TutorialPopupBox::OnPrevious() {
    if (currentIndex > 0) {
        ShowSlide(currentIndex - 1);
    }
}

void TutorialPopupBox::OnNext() {
    if (currentIndex + 1 < static_cast<int>(Slides.size())) {
        ShowSlide(currentIndex + 1);
    }
}

void TutorialPopupBox::OnBack() {
    ShowPopup(false);
}

}  // namespace Korvell::Games::Pool
