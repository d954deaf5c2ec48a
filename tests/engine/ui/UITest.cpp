/*
 * Tests the UI from rectangles through hit testing to widget events. The fixture builds canvases
 * and images at known places on a 1000 by 2000 screen with its origin at the lower left, so
 * expected results can be worked out by hand. Taps are queued in the input layer and handled in
 * the next Tick, which finds the topmost graphic under the point and brings the click to the
 * button or toggle on it or above it in the hierarchy.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRaycaster.h"

namespace Korvell::Engine {
namespace {

class UITest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::screen().SetSize(1000, 2000);
    }
    // Canvases with a higher order lie above the others, both for drawing and for hits.
    GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    // A child with an image at a fixed rectangle (anchored at the parent's lower left).
    Image* MakeImage(GameObject* parent, const std::string& name, Rect r) {
        GameObject* o = GameObject::Create(name);
        o->SetParent(parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->offsetMin = {r.x, r.y};
        rt->offsetMax = {r.xMax(), r.yMax()};
        return o->AddComponent<Image>();
    }
    // Turns hits into object names, so that a failed comparison shows readable lists.
    static std::vector<std::string> Names(const std::vector<Graphic*>& hits) {
        std::vector<std::string> names;
        for (auto* g : hits) {
            names.push_back(g->gameObject().name());
        }
        return names;
    }
};

TEST_F(UITest, RectanglesFollowAnchorsAndOffsetsThroughTheHierarchy) {
    GameObject* canvas = MakeCanvas("canvas", 0);
    GameObject* panel = GameObject::Create("panel");
    panel->SetParent(canvas);
    auto* prt = panel->AddComponent<RectTransform>();
    prt->Stretch(100);  // 100 px margin on every side: (100,100)-(900,1900)
    GameObject* bar = GameObject::Create("bar");
    bar->SetParent(panel);
    auto* brt = bar->AddComponent<RectTransform>();
    // Both anchors sit on the panel's top edge at y 1900, so the offsets -200 and 0 give a strip
    // from 1700 to 1900.
    brt->anchorMin = {0, 1};
    brt->anchorMax = {1, 1};  // full width along the top
    brt->offsetMin = {0, -200};
    brt->offsetMax = {0, 0};
    EXPECT_EQ(prt->ScreenRect(), (Rect{100, 100, 800, 1800}));
    EXPECT_EQ(brt->ScreenRect(), (Rect{100, 1700, 800, 200}));

    // The panel's centre is (500, 1000). Adding (10, 20) gives (510, 1020), and taking off half
    // the size, (50, 25), leaves the corner at (460, 995).
    brt->Place({0.5f, 0.5f}, {10, 20}, {100, 50});  // centred pivot at the parent's centre + (10,20)
    EXPECT_EQ(brt->ScreenRect(), (Rect{460, 995, 100, 50}));
    EXPECT_EQ(brt->anchoredPosition(), (Vector2{10, 20}));
}

TEST_F(UITest, HitTestingListsTargetsTopmostFirst) {
    GameObject* low = MakeCanvas("low", 0);
    GameObject* high = MakeCanvas("high", 5);
    MakeImage(low, "background", {0, 0, 1000, 2000});
    Image* panel = MakeImage(low, "panel", {100, 100, 500, 500});
    MakeImage(&panel->gameObject(), "panelChild", {10, 10, 100, 100});  // at (110,110)
    MakeImage(low, "laterSibling", {150, 150, 50, 50});
    MakeImage(high, "popup", {0, 0, 400, 400});
    // This graphic and the two after it all contain the tested point, so each can be absent from
    // the hits only because of its own setting.
    MakeImage(high, "noTarget", {0, 0, 400, 400})->raycastTarget = false;
    GameObject* hiddenPanel = &MakeImage(high, "hidden", {0, 0, 400, 400})->gameObject();
    hiddenPanel->SetActive(false);
    MakeImage(low, "disabled", {0, 0, 400, 400})->SetEnabled(false);

    // The higher canvas comes first. Within a canvas a later sibling lies above an earlier one and
    // its children, and a child lies above its parent.
    EXPECT_EQ(Names(UIRaycaster::RaycastAll({160, 160})),
              (std::vector<std::string>{"popup", "laterSibling", "panelChild", "panel", "background"}));
    // Outside the popup, which ends at 400, and the panel, which ends at 600.
    EXPECT_EQ(Names(UIRaycaster::RaycastAll({700, 700})), (std::vector<std::string>{"background"}));
    // The view draws in the reverse order; graphics that take no hits still draw.
    EXPECT_EQ(
        Names(UIRaycaster::GraphicsInDrawOrder()),
        (std::vector<std::string>{"background", "panel", "panelChild", "laterSibling", "popup", "noTarget"}));
    // Left of the screen, where no graphic reaches.
    EXPECT_FALSE(UIRaycaster::IsPointerOverUI({-5, 10}));
}

TEST_F(UITest, AClickOnAButtonsGraphicOrItsChildInvokesOnClick) {
    GameObject* canvas = MakeCanvas("canvas", 0);
    Image* image = MakeImage(canvas, "button", {100, 100, 200, 100});
    auto* button = image->gameObject().AddComponent<Button>();
    Image* icon = MakeImage(&image->gameObject(), "icon", {10, 10, 20, 20});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Input::InjectTap(0, {150, 150});
    Tick();
    EXPECT_EQ(clicks, 1);
    // The icon covers (110, 110) to (130, 130), so it is the topmost hit here, and it has no
    // button of its own.
    Input::InjectTap(0, {115, 115});  // on the icon: bubbles to the button
    Tick();
    EXPECT_EQ(clicks, 2);
    (void)icon;

    Input::InjectPointerDown(0, {150, 150});
    Input::InjectPointerUp(0, {900, 900});  // released elsewhere: no click
    Tick();
    EXPECT_EQ(clicks, 2);

    button->interactable = false;
    Input::InjectTap(0, {150, 150});
    Tick();
    EXPECT_EQ(clicks, 2);

    // Made clickable again, so that the inactive object is the only reason left for the missing
    // click.
    button->interactable = true;
    image->gameObject().SetActive(false);
    Input::InjectTap(0, {150, 150});
    Tick();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UITest, APopupAboveAButtonTakesTheClick) {
    GameObject* low = MakeCanvas("low", 0);
    GameObject* high = MakeCanvas("high", 1);
    auto* button = MakeImage(low, "button", {0, 0, 500, 500})->gameObject().AddComponent<Button>();
    // The blocker has no click handler and still stops the tap: the click is not passed down to
    // the canvas below.
    MakeImage(high, "blocker", {0, 0, 1000, 2000});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Input::InjectTap(0, {100, 100});
    Tick();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UITest, ToggleFlipsOnClickNotifiesAndShowsItsCheckmark) {
    GameObject* canvas = MakeCanvas("canvas", 0);
    Image* box = MakeImage(canvas, "toggle", {0, 0, 100, 100});
    Image* check = MakeImage(&box->gameObject(), "check", {0, 0, 100, 100});
    // The checkmark covers the whole box. With hits turned off, the tap lands on the box that
    // carries the toggle.
    check->raycastTarget = false;
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    toggle->graphic = check;
    // Fixes the starting state and brings the checkmark in line with it, without raising an event.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    Input::InjectTap(0, {50, 50});
    Tick();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    toggle->SetIsOn(true);  // no change, no event
    toggle->SetIsOn(false);
    // One entry from the tap and one from SetIsOn(false); the call that set the same value added
    // none.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(UITest, VerticalLayoutStacksActiveChildrenFromTheTop) {
    GameObject* canvas = MakeCanvas("canvas", 0);
    GameObject* list = GameObject::Create("list");
    list->SetParent(canvas);
    list->AddComponent<RectTransform>()->Stretch();
    auto* layout = list->AddComponent<LayoutGroup>();
    layout->spacing = 10;
    layout->paddingTop = 20;
    layout->paddingLeft = 5;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        GameObject* row = GameObject::Create("row" + std::to_string(i));
        row->SetParent(list);
        auto* rt = row->AddComponent<RectTransform>();
        rt->SetSizeDelta({300, 100});
        rows.push_back(rt);
    }
    // An inactive row must take up neither height nor spacing.
    rows[1]->gameObject().SetActive(false);
    Tick();  // applied in LateUpdate
    // The list fills the 2000 high canvas: 2000 - 20 padding - 100 height puts the row's lower
    // edge at 1880.
    EXPECT_EQ(rows[0]->ScreenRect(), (Rect{5, 1880, 300, 100}));
    // Follows the first row directly: 1880 - 10 spacing - 100 height = 1770. If the hidden row
    // counted, this would be 1660.
    EXPECT_EQ(rows[2]->ScreenRect(), (Rect{5, 1770, 300, 100}));
}

}  // namespace
}  // namespace Korvell::Engine
