// Window and touch coordinates → the engine's screen, world and UI pointer events, in
// both orientations; keys → app-state notifications and quitting.
#include <gtest/gtest.h>

#include <ostream>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/PointerMapper.h"
#include "engine/view/View.h"
#include "engine/view/ViewTestSupport.h"

namespace Korvell::View {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Feeds hand-built SDL events to an offscreen View and checks what the engine then reports. One
// table checks PointerMapper alone, in both directions; the other sends clicks through HandleEvent
// and a Tick to a probe in the world and compares the mapper's own answer with the same expected
// point. The remaining tests cover touches, a button lying over the world, and keys. View pixels
// count down from the top left, while screen pixels count up from the bottom left, so the mappings
// flip y as well as scale.
struct MapCase {
    const char* name;
    int viewW, viewH, screenW, screenH;
    Vector2 view;
    Vector2 screen;
};
// Names the case in test listings.
void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerMapperTable : public ::testing::TestWithParam<MapCase> {};

// For PortraitInside the screen is twice the view, so view (100, 900) gives x = 100 × 2 = 200 and
// y = 1920 - 900 × 2 = 120. Mapping back must return the starting pixel, which catches a scale or
// flip applied in one direction only.
TEST_P(PointerMapperTable, ViewPixelsMapToScreenPixelsWithYUpAndBack) {
    const MapCase& c = GetParam();
    const PointerMapper m(c.viewW, c.viewH, c.screenW, c.screenH);
    const Vector2 s = m.ViewToScreen(c.view);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    const Vector2 back = m.ScreenToView(s);
    EXPECT_NEAR(back.x, c.view.x, 1e-3f);
    EXPECT_NEAR(back.y, c.view.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, PointerMapperTable,
    ::testing::Values(MapCase{"PortraitTopLeft", 540, 960, 1080, 1920, {0, 0}, {0, 1920}},
                      MapCase{"PortraitBottomRight", 540, 960, 1080, 1920, {540, 960}, {1080, 0}},
                      MapCase{"PortraitInside", 540, 960, 1080, 1920, {100, 900}, {200, 120}},
                      MapCase{"LandscapeTopLeft", 960, 540, 1920, 1080, {0, 0}, {0, 1080}},
                      MapCase{"LandscapeInside", 960, 540, 1920, 1080, {900, 40}, {1800, 1000}},
                      MapCase{"SameSize", 1080, 1920, 1080, 1920, {10, 20}, {10, 1900}}),
    [](const auto& p) { return std::string(p.param.name); });

// Records the world position of each press and release in order of arrival, so a test can check
// both how many came through and where they landed.
class WorldProbe : public Engine::Component, public Engine::IWorldPointerHandler {
  public:
    std::vector<Vector3> downs, ups;
    void OnWorldPointerDown(const Engine::PointerEventData& d) override { downs.push_back(d.worldPosition); }
    void OnWorldPointerUp(const Engine::PointerEventData& d) override { ups.push_back(d.worldPosition); }
};

class ViewInputTest : public Engine::Testing::EngineFixture {
  protected:
    std::unique_ptr<View> Open(int w, int h) {
        ViewConfig config;
        config.width = w;
        config.height = h;
        std::string error;
        auto v = View::Open(View::Mode::Offscreen, config, &error);
        // ASSERT_NE cannot be used in a function that returns a value, so a failed open is only
        // recorded here and each caller asserts on the pointer before using it.
        EXPECT_NE(v, nullptr) << error;
        return v;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that matches the type.
        // A motion carries the held left button in its state mask, which makes it a drag rather
        // than a hover.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, not as pixels as for the
    // mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }
};

// For PortraitMovedCamera, view (405, 240) is screen (810, 1440), halfway from the centre to the
// right and top edges. Half of 4.5 and half of 8 added to the camera at (1, 2) give (3.25, 6).
struct WorldCase {
    const char* name;
    int screenW, screenH, viewW, viewH;
    float size;
    Vector3 cameraAt;
    int x, y;       // view pixel
    Vector2 world;  // expected
};
// Names the case in test listings.
void PrintTo(const WorldCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldMappingTable : public ViewInputTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(WorldMappingTable, AClickReachesWorldHandlersAtTheWorldPointUnderIt) {
    const WorldCase& c = GetParam();
    // ForCurrentScreen below is given only the view's size, so the screen size has to be set here
    // for the mapping to match the row.
    Engine::Platform::screen().SetSize(c.screenW, c.screenH);
    Testing::MakeCamera(c.size, c.cameraAt);
    auto* probe = Engine::GameObject::Create("Board")->AddComponent<WorldProbe>();
    auto view = Open(c.viewW, c.viewH);
    ASSERT_NE(view, nullptr);
    const SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    const SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
    view->HandleEvent(&down);
    // Press and release both arrive before a single Tick, and the probe must still see one of
    // each.
    view->HandleEvent(&up);
    Tick();
    ASSERT_EQ(probe->downs.size(), 1u);
    ASSERT_EQ(probe->ups.size(), 1u);
    EXPECT_NEAR(probe->downs[0].x, c.world.x, 0.02f);
    EXPECT_NEAR(probe->downs[0].y, c.world.y, 0.02f);
    const Vector3 mapped = PointerMapper::ForCurrentScreen(c.viewW, c.viewH)
                               .ViewToWorld({static_cast<float>(c.x), static_cast<float>(c.y)});
    EXPECT_NEAR(mapped.x, c.world.x, 0.02f);
    EXPECT_NEAR(mapped.y, c.world.y, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, WorldMappingTable,
    ::testing::Values(
        // Portrait: half-height 8, half-width 4.5; the view is half the screen.
        WorldCase{"PortraitCentre", 1080, 1920, 540, 960, 8, {0, 0, -10}, 270, 480, {0, 0}},
        WorldCase{"PortraitLowerLeft", 1080, 1920, 540, 960, 8, {0, 0, -10}, 0, 960, {-4.5f, -8}},
        WorldCase{"PortraitMovedCamera", 1080, 1920, 540, 960, 8, {1, 2, -10}, 405, 240, {3.25f, 6}},
        // Landscape: half-height 5, half-width 8.89.
        WorldCase{"LandscapeRightEdge", 1920, 1080, 960, 540, 5, {0, 0, -10}, 960, 270, {8.8889f, 0}},
        WorldCase{"LandscapeTop", 1920, 1080, 960, 540, 5, {0, 0, -10}, 480, 0, {0, 5}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ViewInputTest, TouchesAndDragsBecomeSeparatePointersAtTheirScreenPoints) {
    Engine::Platform::screen().SetSize(1080, 1920);
    auto view = Open(540, 960);
    ASSERT_NE(view, nullptr);
    // The point (0.25, 0.75) on a 1080 × 1920 screen is x = 0.25 × 1080 = 270 and, with y flipped,
    // (1 - 0.75) × 1920 = 480.
    const SDL_Event down = Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    view->HandleEvent(&down);
    Tick();
    ASSERT_EQ(Engine::Input::touchCount(), 1);
    EXPECT_NEAR(Engine::Input::GetTouch(0).position.x, 270, 0.5f);
    EXPECT_NEAR(Engine::Input::GetTouch(0).position.y, 480, 0.5f);
    const SDL_Event move = Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    view->HandleEvent(&move);
    Tick();
    // The mouse position follows the finger too, so code that reads only the mouse also works with
    // touch.
    EXPECT_NEAR(Engine::Input::mousePosition().x, 540, 0.5f);
    EXPECT_NEAR(Engine::Input::mousePosition().y, 960, 0.5f);
    const SDL_Event up = Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    view->HandleEvent(&up);
    Tick();
    // A lifted finger stays listed for one frame with phase Ended, so that game code can see the
    // release; the next Tick drops it.
    ASSERT_EQ(Engine::Input::touchCount(), 1);
    EXPECT_EQ(Engine::Input::GetTouch(0).phase, Engine::TouchPhase::Ended);
    Tick();
    EXPECT_EQ(Engine::Input::touchCount(), 0);

    // A mouse event SDL made up from a touch is not a second pointer.
    SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    view->HandleEvent(&synthetic);
    Tick();
    EXPECT_EQ(Engine::Input::touchCount(), 0);
}

TEST_F(ViewInputTest, ATapOnAButtonClicksItAndNotTheWorldBelow) {
    Engine::Platform::screen().SetSize(1920, 1080);
    Testing::MakeCamera(5);
    auto* probe = Engine::GameObject::Create("Table")->AddComponent<WorldProbe>();
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* o = Engine::GameObject::Create("Roll");
    o->SetParent(canvas, false);
    // Anchored to the bottom-right corner of the 1920 × 1080 screen, the button's position is
    // (1920 - 200, 0 + 150) = (1720, 150).
    o->AddComponent<Engine::RectTransform>()->Place({1, 0}, {-200, 150}, {300, 200});
    o->AddComponent<Engine::Image>();
    int clicks = 0;
    o->AddComponent<Engine::Button>()->onClick.AddListener([&] { ++clicks; });
    auto view = Open(960, 540);
    ASSERT_NE(view, nullptr);
    // Screen (1720, 150) is view (860, 465).
    const SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 860, 465);
    const SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, 860, 465);
    view->HandleEvent(&down);
    view->HandleEvent(&up);
    Tick();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(probe->downs.empty());
    // Outside the button the world gets it.
    const SDL_Event down2 = Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    view->HandleEvent(&down2);
    Tick();
    EXPECT_EQ(clicks, 1);
    // One press in total: this one, with nothing added by the earlier tap on the button.
    EXPECT_EQ(probe->downs.size(), 1u);
}

TEST_F(ViewInputTest, KeysSendAppStatesAndQuit) {
    auto view = Open(90, 160);
    ASSERT_NE(view, nullptr);
    std::vector<std::string> states;
    int quits = 0;
    view->SetCallbacks({[&](const std::string& s) { states.push_back(s); }, [&] { ++quits; }});
    // B and F stand for going to the background and coming back. X has no binding and must cause
    // neither a state nor a quit.
    for (SDL_Keycode k : {SDLK_b, SDLK_f, SDLK_x}) {
        const SDL_Event e = Key(k);
        view->HandleEvent(&e);
    }
    EXPECT_EQ(states, (std::vector<std::string>{"didEnterBackground", "willEnterForeground"}));
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(view->PumpEvents());
    const SDL_Event esc = Key(SDLK_ESCAPE);
    view->HandleEvent(&esc);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Escape has already asked to quit, so this SDL_QUIT must not run the callback a second time.
    // PumpEvents returns false from then on, which tells a caller's loop to end.
    view->HandleEvent(&quit);
    EXPECT_EQ(quits, 1) << "quit reported once";
    EXPECT_TRUE(view->quitRequested());
    EXPECT_FALSE(view->PumpEvents());
}

}  // namespace
}  // namespace Korvell::View
