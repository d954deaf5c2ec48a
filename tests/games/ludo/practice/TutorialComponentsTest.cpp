// The tutorial's small components: the page carousel with its arrows, the snapping
// rules pages and the repeating selection pulse, driven by frames and pointer input.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/ClipPlayer.h"
#include "games/ludo/practice/RulesScrollbar.h"
#include "games/ludo/practice/RulesSwipe.h"
#include "games/ludo/practice/SelectionSpriteAnim.h"
#include "games/ludo/practice/TutManager.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::GameObject;

// Runs three tutorial components through frames of 0.02 s and checks the state they leave on their
// game objects. The carousel is stepped by direct calls; the rules pages are moved by a press, a
// bar value set by the test and a release, with frames run so that the component notices them; the
// pulse needs nothing but time. References and settings are assigned before the first frame or
// activation, so that a component's start already finds them. Pointer state is global, so the
// fixture clears it after each test, or a pointer left down would count as a hold in the next one.
class TutorialComponentsTest : public Engine::Testing::EngineFixture {
  protected:
    void TearDown() override {
        Engine::Input::Reset();
        EngineFixture::TearDown();
    }
    // Frame counts in these tests stand for time at this rate: 10 frames are 0.2 s and 50 are one
    // second.
    void Frames(int n) { Tick(0.02f, n); }
};

// ------------------------------------------------------------------ TutManager

struct CarouselCase {
    const char* name;
    int pages;
    std::vector<bool> steps;  // true forward, false back
    // Zero-based index of the page shown at the end, kept between 0 and pages - 1.
    int counter;
    bool backShown;     // `right`
    bool forwardShown;  // `left`
};
// Names the case in test listings.
void PrintTo(const CarouselCase& c, std::ostream* os) {
    *os << c.name;
}

class TutManagerTest : public TutorialComponentsTest, public ::testing::WithParamInterface<CarouselCase> {};

TEST_P(TutManagerTest, ArrowsAndPageFollowTheCounter) {
    const CarouselCase& c = GetParam();
    auto* carousel = GameObject::Create("Carousel")->AddComponent<TutManager>();
    for (int i = 0; i < c.pages; ++i) {
        carousel->hightLigts.push_back(GameObject::Create("Highlight" + std::to_string(i)));
        carousel->hightMain.push_back(GameObject::Create("Page" + std::to_string(i)));
    }
    carousel->right = GameObject::Create("Back");
    carousel->left = GameObject::Create("Forward");
    // The arrows are set up in the component's start, which needs a frame to run. The forward
    // arrow is expected here for a single page too; in that case it goes away with the first
    // changeImage call.
    Frames(1);  // Start: the back arrow hides
    EXPECT_FALSE(carousel->right->activeSelf());
    EXPECT_TRUE(carousel->left->activeSelf());

    // No frame runs between the steps or before the checks, so changeImage has to update the
    // counter, arrows and pages itself rather than leave that to a later update.
    for (bool forward : c.steps) {
        carousel->changeImage(forward);
    }
    EXPECT_EQ(carousel->counter, c.counter);
    EXPECT_EQ(carousel->right->activeSelf(), c.backShown);
    EXPECT_EQ(carousel->left->activeSelf(), c.forwardShown);
    for (int i = 0; i < c.pages; ++i) {
        // The highlight and the page share one index, so exactly one of each may be active, and it
        // must be the one at the counter.
        EXPECT_EQ(carousel->hightLigts[static_cast<std::size_t>(i)]->activeSelf(), i == c.counter) << i;
        EXPECT_EQ(carousel->hightMain[static_cast<std::size_t>(i)]->activeSelf(), i == c.counter) << i;
    }
}

// The counter stops at both ends instead of wrapping: with three pages, four forward steps give 1,
// 2, 2, 2, and two back steps from the start give 0, 0. An arrow is hidden when there is no page
// in its direction, so a single page ends with neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutManagerTest,
    ::testing::Values(CarouselCase{"OneForwardOfThree", 3, {true}, 1, true, true},
                      CarouselCase{"ToTheLastOfThree", 3, {true, true}, 2, true, false},
                      CarouselCase{"PastTheLastStaysThere", 3, {true, true, true, true}, 2, true, false},
                      CarouselCase{"BackFromTheLast", 3, {true, true, false}, 1, true, true},
                      CarouselCase{"BackToTheFirst", 3, {true, false}, 0, false, true},
                      CarouselCase{"BackBeforeTheFirstStaysThere", 3, {false, false}, 0, false, true},
                      CarouselCase{"LastOfTwoCanGoBack", 2, {true}, 1, true, false},
                      CarouselCase{"FirstOfTwoCanGoForward", 2, {true, false}, 0, false, true},
                      CarouselCase{"SinglePage", 1, {true}, 0, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ RulesSwipe

struct SnapCase {
    const char* name;
    float released;  // the bar's value when the pointer lets go
    // Pages lie evenly on the bar from 0 to 1, so three pages settle at 0, 0.5 and 1, with the
    // borders between them at 0.25 and 0.75.
    float page;      // the place it settles on
    int dot;
};
// Names the case in test listings.
void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.name;
}

class RulesSwipeTest : public TutorialComponentsTest, public ::testing::WithParamInterface<SnapCase> {
  protected:
    void SetUp() override {
        TutorialComponentsTest::SetUp();
        GameObject* pages = GameObject::Create("Pages");
        for (int i = 0; i < 3; ++i) {
            GameObject::Create("Page" + std::to_string(i))->SetParent(pages, false);
            dots.push_back(GameObject::Create("Dot" + std::to_string(i)));
        }
        bar = GameObject::Create("Bar")->AddComponent<RulesScrollbar>();
        // The swipe goes on the object that holds the pages, after they are attached, so its start
        // sees all three children.
        swipe = pages->AddComponent<RulesSwipe>();
        swipe->scrollBar = bar;
        swipe->dots = dots;
        Frames(5);
    }
    std::vector<int> DotsShown() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            if (dots[i]->activeSelf()) {
                out.push_back(static_cast<int>(i));
            }
        }
        return out;
    }

    std::vector<GameObject*> dots;
    RulesScrollbar* bar = nullptr;
    RulesSwipe* swipe = nullptr;
};

TEST_P(RulesSwipeTest, AfterTheReleaseTheBarGlidesToTheNearestPage) {
    const SnapCase& c = GetParam();
    EXPECT_EQ(DotsShown(), std::vector<int>{0});
    Engine::Input::InjectPointerDown(0, {10.0f, 10.0f});
    Frames(1);
    bar->SetValue(c.released);  // dragged there
    // 20 frames are 0.4 s, longer than the 0.3 s snap delay, so it is the held pointer that keeps
    // the bar in place here and not the delay.
    Frames(20);
    EXPECT_FLOAT_EQ(bar->value(), c.released);  // nothing snaps while held
    Engine::Input::InjectPointerUp(0, {10.0f, 10.0f});
    Frames(10);  // 0.2 s: still waiting
    EXPECT_FLOAT_EQ(bar->value(), c.released);
    // This brings the time since the release to 0.4 s, leaving about five frames of glide. From
    // 0.6 towards 0.5 the remaining 0.1 shrinks to roughly 0.077, so the bar has moved but not
    // arrived.
    Frames(10);
    // 5 % of the remaining way per frame: part of the way soon, all of it in the end.
    const float early = bar->value();
    EXPECT_NE(early, c.released);
    EXPECT_LT(std::abs(c.page - early), std::abs(c.page - c.released));
    Frames(300);
    // The glide must land on the page and not just come close. Shrinking by 5 % alone would leave
    // about 4e-8 of the 0.2 case after 300 frames, and the float comparison does not accept that
    // as 0.
    EXPECT_FLOAT_EQ(bar->value(), c.page);
    EXPECT_EQ(DotsShown(), std::vector<int>{c.dot});
    EXPECT_EQ(swipe->currentPage(), c.dot);
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesSwipeTest,
                         ::testing::Values(SnapCase{"JustPastTheMiddle", 0.6f, 0.5f, 1},
                                           SnapCase{"NearTheStart", 0.2f, 0.0f, 0},
                                           SnapCase{"NearTheEnd", 0.8f, 1.0f, 2},
                                           SnapCase{"JustBeforeTheMiddle", 0.3f, 0.5f, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TutorialComponentsTest, APressBeforeTheSnapDelayEndsKeepsTheBarWhereItIs) {
    GameObject* pages = GameObject::Create("Pages");
    for (int i = 0; i < 2; ++i) {
        GameObject::Create("Page")->SetParent(pages, false);
    }
    auto* bar = GameObject::Create("Bar")->AddComponent<RulesScrollbar>();
    auto* swipe = pages->AddComponent<RulesSwipe>();
    // The dots stay empty here, so the swipe also has to work without page markers.
    swipe->scrollBar = bar;
    Frames(2);
    Engine::Input::InjectPointerDown(0, {1.0f, 1.0f});
    Frames(1);
    bar->SetValue(0.7f);
    Engine::Input::InjectPointerUp(0, {1.0f, 1.0f});
    Frames(5);
    // Only 0.1 s has passed since the release. The 30 held frames that follow last 0.6 s, so a
    // delay that kept running through the second press would snap the bar and fail the next check.
    Engine::Input::InjectPointerDown(0, {1.0f, 1.0f});  // held again before 0.3 s
    Frames(30);
    EXPECT_FLOAT_EQ(bar->value(), 0.7f);
    Engine::Input::InjectPointerUp(0, {1.0f, 1.0f});
    Frames(400);
    // With two pages the border is at 0.5, so 0.7 belongs to the second page at 1.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

// ------------------------------------------------------------------ SelectionSpriteAnim

TEST_F(TutorialComponentsTest, ThePulseRepeatsAfterItsPauseForAsLongAsTheObjectIsActive) {
    GameObject* marker = GameObject::Create("Marker");
    auto* clips = marker->AddComponent<Engine::ClipPlayer>();
    clips->AddClip(SelectionSpriteAnim::ClipName, 0.1f, false);
    // Inactive while the pulse is added and set up, because activation starts the first pulse and
    // needs the clip player by then.
    marker->SetActive(false);
    auto* pulse = marker->AddComponent<SelectionSpriteAnim>();
    pulse->selectAnimation = clips;
    pulse->maxTimer = 3;
    marker->SetActive(true);
    // No frame has run yet, so the pulse must start with the activation itself.
    EXPECT_TRUE(clips->IsPlaying(SelectionSpriteAnim::ClipName));

    // Count the starts of the pulse over two seconds of frames.
    int starts = 0;
    // The first pulse is already playing and must not count as a restart.
    bool was = true;
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        const bool now = clips->isPlaying();
        if (now && !was) {
            ++starts;
        }
        was = now;
    }
    // 0.1 s of pulse and 3 steps of 0.02 s apart: several restarts, never a stuck pulse.
    EXPECT_GE(starts, 5);

    // The clip is stopped by hand so that any playing seen later would be a restart. The 50 frames
    // cover several cycles.
    marker->SetActive(false);
    clips->Stop();
    Frames(50);
    EXPECT_FALSE(clips->isPlaying());
}

TEST_F(TutorialComponentsTest, ThePauseBetweenPulsesIsMaxTimerPhysicsSteps) {
    GameObject* marker = GameObject::Create("Marker");
    auto* clips = marker->AddComponent<Engine::ClipPlayer>();
    clips->AddClip(SelectionSpriteAnim::ClipName, 0.1f, false);
    marker->SetActive(false);
    auto* pulse = marker->AddComponent<SelectionSpriteAnim>();
    pulse->selectAnimation = clips;
    pulse->maxTimer = 10;  // 0.2 s of fixed steps
    marker->SetActive(true);
    int stoppedFrames = 0;
    bool stopped = false;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        if (!clips->isPlaying()) {
            stopped = true;
            ++stoppedFrames;
        } else if (stopped) {
            // Only the first pause is measured. If the pulse never came back, the count would run
            // on to the loop's end and break the upper limit; if it never stopped, the count would
            // stay 0 and break the lower one.
            break;
        }
    }
    // Ten steps of 0.02 s should be about ten frames; the range allows for where the clip's end
    // falls between frames and steps.
    EXPECT_GE(stoppedFrames, 9);
    EXPECT_LE(stoppedFrames, 12);
}

}  // namespace
}  // namespace Korvell::Games::Ludo
