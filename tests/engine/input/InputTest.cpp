/*
 * Feeds pointer events into the input queue and checks what a frame makes of them: the polled
 * touch and mouse state, and the callbacks to UI elements or world handlers. Injecting changes
 * nothing by itself; the next Tick replays the queued events in order. A press on a UI element
 * goes to that element and is kept from world handlers, while other presses reach them with a
 * position computed through the main camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Korvell::Engine {
namespace {

// Entries join the event and the pointer id, as in "down 3", so a test can tell which pointer got
// through and in what order.
class WorldTaps : public Component, public IWorldPointerHandler {
  public:
    std::vector<std::string> seen;
    Vector3 lastWorld;
    void OnWorldPointerDown(const PointerEventData& d) override { Add("down", d); }
    void OnWorldPointerMove(const PointerEventData& d) override { Add("move", d); }
    void OnWorldPointerUp(const PointerEventData& d) override { Add("up", d); }

  private:
    void Add(const char* what, const PointerEventData& d) {
        seen.push_back(std::string(what) + " " + std::to_string(d.pointerId));
        lastWorld = d.worldPosition;
    }
};

// Keeps the last drag's delta next to the order of calls, because the order alone would not show
// how far the pointer moved.
class Slider : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
  public:
    std::vector<std::string> seen;
    Vector2 lastDelta;
    void OnPointerDown(const PointerEventData&) override { seen.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { seen.push_back("up"); }
    void OnDrag(const PointerEventData& d) override {
        seen.push_back("drag");
        lastDelta = d.delta;
    }
};

class InputTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Anchors, aspect and world positions derive from the screen size, so the numbers in these
        // tests hold only for 1000 × 2000.
        Platform::screen().SetSize(1000, 2000);
    }
};

TEST_F(InputTest, PointerStateFollowsTheQueuedEventsFrameByFrame) {
    Input::InjectPointerDown(7, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0);  // nothing until the input phase
    Tick();
    EXPECT_EQ(Input::touchCount(), 1);
    // The single pointer shows up both as touch 0 and as mouse button 0; its id, 7, is not its
    // index.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));

    Input::InjectPointerMove(7, {130, 240});
    Tick();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, 40}));
    // A frame without events for a held pointer turns its phase from Moved to Stationary.
    Tick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectPointerUp(7, {130, 240});
    Tick();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A lifted pointer is still listed for one frame, so code that polls can see the Ended phase;
    // the next tick drops it.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Tick();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, WithMultiTouchOffASecondPointerIsIgnoredUntilTheFirstIsLifted) {
    Platform::screen().SetMultiTouchEnabled(false);
    auto* taps = GameObject::Create("board")->AddComponent<WorldTaps>();
    Input::InjectPointerDown(1, {10, 10});
    Input::InjectPointerDown(2, {20, 20});
    Input::InjectPointerMove(2, {25, 25});
    Input::InjectPointerUp(2, {25, 25});
    Input::InjectPointerUp(1, {10, 10});
    // All five events are handled in this one tick. Pointer 2 is dropped for its whole down, move
    // and up, because pointer 1 is still held when it goes down.
    Tick();
    EXPECT_EQ(taps->seen, (std::vector<std::string>{"down 1", "up 1"}));

    Platform::screen().SetMultiTouchEnabled(true);
    Input::InjectPointerDown(1, {10, 10});
    Input::InjectPointerDown(2, {20, 20});
    Tick();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputTest, TapsOutsideTheUIReachWorldHandlersThroughTheMainCamera) {
    GameObject* camObject = GameObject::Create("Main Camera");
    // The tag matters: world positions are computed through the main camera.
    camObject->SetTag("MainCamera");
    camObject->transform().localPosition = {0, 0, -10};
    camObject->AddComponent<Camera>()->orthographicSize = 10;
    auto* taps = GameObject::Create("board")->AddComponent<WorldTaps>();

    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* bar = GameObject::Create("bar");
    bar->SetParent(canvas);
    auto* rt = bar->AddComponent<RectTransform>();
    // The anchors span the full width along the bottom edge and the offsets add the height, so the
    // bar covers y 0 to 200 and the tap at y 100 falls on it.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->offsetMin = {0, 0};
    rt->offsetMax = {0, 200};  // a bottom bar 200 px high
    bar->AddComponent<Image>();

    Input::InjectTap(3, {750, 1500});
    Input::InjectTap(4, {500, 100});  // on the bar: not a world tap
    Tick();
    EXPECT_EQ(taps->seen, (std::vector<std::string>{"down 3", "up 3"}));
    EXPECT_NEAR(taps->lastWorld.x, 2.5f, 1e-4f);  // half width 10 × 0.5 aspect, at 3/4
    // Pixel 1500 of 2000 is halfway from the centre to the top: 0.5 × the half height 10 = 5.
    EXPECT_NEAR(taps->lastWorld.y, 5.0f, 1e-4f);
}

TEST_F(InputTest, DragsGoToTheElementThatWasPressedEvenWhenThePointerLeavesIt) {
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* handle = GameObject::Create("handle");
    handle->SetParent(canvas);
    auto* rt = handle->AddComponent<RectTransform>();
    rt->Place({0, 0}, {50, 50}, {100, 100});
    handle->AddComponent<Image>();
    auto* slider = handle->AddComponent<Slider>();

    Input::InjectPointerDown(0, {50, 50});
    // The move ends at x 400, well off the 100-wide handle, yet both the drag and the release
    // still go to the element that took the press.
    Input::InjectPointerMove(0, {400, 60});
    Input::InjectPointerUp(0, {400, 60});
    Tick();
    EXPECT_EQ(slider->seen, (std::vector<std::string>{"down", "drag", "up"}));
    // The delta is measured from the previous event in the queue, not from the previous frame:
    // (400 - 50, 60 - 50).
    EXPECT_EQ(slider->lastDelta, (Vector2{350, 10}));
}

}  // namespace
}  // namespace Korvell::Engine
