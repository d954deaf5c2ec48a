// Offscreen renders of a Ludo board scene and of UI screen states, read back from PNG and
// checked at the places that matter (yards, lanes, pawns, dice, panels, buttons).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/View.h"
#include "engine/view/ViewTestSupport.h"

namespace Korvell::View {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Testing::Classify;
using Testing::Hue;
using Testing::Png;

constexpr float kCell = 0.58f;
constexpr std::array<Hue, 4> kHues = {Hue::Blue, Hue::Red, Hue::Green, Hue::Yellow};
constexpr std::array<const char*, 4> kPawnSprites = {"PawnBlue", "PawnRed", "PawnGreen", "PawnYellow"};

// A grid offset from the board centre (cells) turned clockwise by quarters → world.
Vector3 Board(float dx, float dy, int quarters = 0) {
    for (int i = 0; i < quarters; ++i) {
        const float x = dx;
        dx = dy;
        dy = -x;
    }
    return {dx * kCell, dy * kCell, 0};
}

class SceneRenderTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Platform::screen().SetSize(1080, 1920);
    }
    void TearDown() override {
        view.reset();
        // KORVELL_VIEW_TEST_KEEP=1 keeps the pictures for a look.
        const char* keep = std::getenv("KORVELL_VIEW_TEST_KEEP");
        for (const auto& p : keep != nullptr && *keep == '1' ? std::vector<std::string>{} : written) {
            std::error_code ec;
            std::filesystem::remove(p, ec);
        }
        EngineFixture::TearDown();
    }

    Engine::SpriteRenderer* Sprite(const std::string& name, Vector3 at, Vector2 size, int order = 0,
                                   const std::string& layer = "Default") {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<Engine::SpriteRenderer>();
        s->sprite = name;
        s->size = size;
        s->sortingOrder = order;
        s->sortingLayerName = layer;
        return s;
    }
    void BoardScene() {
        Testing::MakeCamera(8.0f);
        Sprite("LudoBoard", {0, 0, 0}, {15 * kCell, 15 * kCell}, 0, "Board");
    }
    std::unique_ptr<Png> Shoot(const std::string& name, int width = 540, int height = 960) {
        std::string error;
        ViewConfig config;
        config.width = width;
        config.height = height;
        view = View::Open(View::Mode::Offscreen, config, &error);
        EXPECT_NE(view, nullptr) << error;
        if (!view) {
            return std::make_unique<Png>("");
        }
        const std::string path = Testing::TempPng(name);
        written.push_back(path);
        EXPECT_TRUE(view->SaveScreenshot(path, &error)) << error;
        auto png = std::make_unique<Png>(path);
        EXPECT_TRUE(png->ok());
        EXPECT_EQ(png->width(), width);
        EXPECT_EQ(png->height(), height);
        return png;
    }
    Hue HueAt(const Png& png, Vector3 world) const {
        return Classify(png.At(Testing::WorldToView(world, png.width(), png.height())));
    }

    std::unique_ptr<View> view;
    std::vector<std::string> written;
};

TEST_F(SceneRenderTest, BoardShowsEachColoursYardLaneStartAndGoalInTheClassicCorners) {
    BoardScene();
    const auto png = Shoot("board");
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(Testing::HueName(kHues[c]));
        for (Vector2 d : {Vector2{-1, 1}, Vector2{1, 1}, Vector2{-1, -1}, Vector2{1, -1}}) {
            EXPECT_EQ(HueAt(*png, Board(-4.5f + d.x, -4.5f + d.y, c)), kHues[c]) << "yard place";
        }
        EXPECT_EQ(HueAt(*png, Board(-7.0f + 0.3f, -4.5f, c)), kHues[c]) << "yard border";
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(HueAt(*png, Board(0, -7.0f + static_cast<float>(k), c)), kHues[c]) << "lane cell " << k;
        }
        EXPECT_EQ(HueAt(*png, Board(-1.3f, -6.3f, c)), kHues[c]) << "start cell";
        EXPECT_EQ(HueAt(*png, Board(0, -1.0f, c)), kHues[c]) << "goal triangle";
        // A plain path cell is white, not a colour.
        const Testing::Rgb path = png->At(Testing::WorldToView(Board(1, -3, c), png->width(), png->height()));
        EXPECT_EQ(Classify(path), Hue::Neutral);
        EXPECT_GT(path.Brightness(), 200);
    }
    // Blue's corner is the bottom left of a portrait picture, green's the top right.
    const Vector2 blue = Testing::WorldToView(Board(-4.5f, -4.5f), 540, 960);
    EXPECT_LT(blue.x, 270.0f);
    EXPECT_GT(blue.y, 480.0f);
}

TEST_F(SceneRenderTest, ThemedBoardsKeepTheColourCornersAndChangeTheFrame) {
    Testing::MakeCamera(8.0f);
    Engine::SpriteRenderer* board = Sprite("LudoBoard", {0, 0, 0}, {15 * kCell, 15 * kCell}, 0, "Board");
    // Just inside the outer frame, beside the blue yard.
    const Vector3 frame{-7.5f * kCell - 0.12f, -4.5f * kCell, 0};
    const auto plain = Shoot("board-default");
    const Testing::Rgb plainFrame = plain->At(Testing::WorldToView(frame, 540, 960));
    for (const char* themed : {"LudoBoard_royal", "LudoBoard_ocean", "LudoBoard_forest"}) {
        SCOPED_TRACE(themed);
        board->sprite = themed;
        view.reset();
        const auto png = Shoot(themed);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(HueAt(*png, Board(-4.5f + 1, -4.5f + 1, c)), kHues[c]) << "yard place";
        }
        const Testing::Rgb f = png->At(Testing::WorldToView(frame, 540, 960));
        EXPECT_FALSE(f.r == plainFrame.r && f.g == plainFrame.g && f.b == plainFrame.b) << "same frame colour";
    }
}

TEST_F(SceneRenderTest, PawnsShowInTheirColourOverTheBoardAndHiddenPawnsDoNot) {
    BoardScene();
    // Red on blue's yard place, yellow on a white path cell, blue on green's lane.
    struct Case {
        int colour;
        Vector3 at;
    };
    const std::array<Case, 3> cases = {{{1, Board(-5.5f, -3.5f)}, {3, Board(1, -3)}, {0, Board(0, 3)}}};
    for (const Case& c : cases) {
        Sprite(kPawnSprites[static_cast<std::size_t>(c.colour)], c.at, {0.5f, 0.5f}, 10, "Pawns");
    }
    Engine::SpriteRenderer* hidden = Sprite("PawnGreen", Board(-1, -3), {0.5f, 0.5f}, 10, "Pawns");
    hidden->gameObject().SetActive(false);
    Engine::SpriteRenderer* disabled = Sprite("PawnRed", Board(1, 3), {0.5f, 0.5f}, 10, "Pawns");
    disabled->SetEnabled(false);

    const auto png = Shoot("pawns");
    for (const Case& c : cases) {
        SCOPED_TRACE(Testing::HueName(kHues[static_cast<std::size_t>(c.colour)]));
        EXPECT_EQ(HueAt(*png, c.at + Vector3{0.11f, 0, 0}), kHues[static_cast<std::size_t>(c.colour)]);
        EXPECT_EQ(HueAt(*png, c.at + Vector3{-0.11f, -0.02f, 0}), kHues[static_cast<std::size_t>(c.colour)]);
    }
    EXPECT_EQ(HueAt(*png, Board(-1, -3) + Vector3{0.11f, 0, 0}), Hue::Neutral) << "inactive pawn drawn";
    EXPECT_EQ(HueAt(*png, Board(1, 3) + Vector3{0.11f, 0, 0}), Hue::Neutral) << "disabled pawn drawn";
}

TEST_F(SceneRenderTest, ARotatedCameraTurnsTheBoardSoTheLocalColourSitsAtTheBottom) {
    Engine::Camera* camera = Testing::MakeCamera(8.0f);
    camera->transform().SetRotation(Engine::Quaternion::Euler(0, 0, 180));  // green's seat
    Sprite("LudoBoard", {0, 0, 0}, {15 * kCell, 15 * kCell});
    Sprite("PawnGreen", Board(-4.5f, -4.5f, 2) + Vector3{kCell, kCell, 0}, {0.5f, 0.5f}, 5);
    const auto png = Shoot("rotated");
    // Green's yard in the lower left of the picture, blue's in the upper right.
    // (±4 world units from the centre at 60 pixels a unit: the yards' outer coloured rims.)
    EXPECT_EQ(Classify(png->At(270 - 240, 480 + 240)), Hue::Green);
    EXPECT_EQ(Classify(png->At(270 + 240, 480 - 240)), Hue::Blue);
    EXPECT_EQ(Classify(png->At(270 - 240, 480 - 240)), Hue::Yellow);
    EXPECT_EQ(HueAt(*png, Board(-4.5f, -4.5f, 2) + Vector3{kCell + 0.11f, kCell, 0}), Hue::Green);
}

TEST_F(SceneRenderTest, LandscapeScreenFitsTheWorldAcrossTheWidth) {
    Engine::Platform::screen().SetSize(1920, 1080);
    Testing::MakeCamera(3.0f);
    Sprite("Circle", {-4.0f, 0, 0}, {1, 1})->color = Color::FromBytes(200, 30, 30);
    Sprite("Circle", {4.0f, 0, 0}, {1, 1})->color = Color::FromBytes(30, 160, 60);
    const auto png = Shoot("landscape", 960, 540);
    // Half-width 3 × 16/9 ≈ 5.33 units: ±4 lies at 12.5 % and 87.5 % of the width.
    EXPECT_EQ(Classify(png->At(120, 270)), Hue::Red);
    EXPECT_EQ(Classify(png->At(840, 270)), Hue::Green);
    EXPECT_EQ(Classify(png->At(480, 270)), Hue::Neutral);
}

TEST_F(SceneRenderTest, LinesAreDrawnAlongTheirPoints) {
    Testing::MakeCamera(5.0f);
    auto* line = GameObject::Create("Aim")->AddComponent<Engine::LineRenderer>();
    line->positions = {{-2, 0, 0}, {2, 0, 0}};
    line->startWidth = line->endWidth = 0.2f;
    line->startColor = line->endColor = Color::FromBytes(240, 200, 20);
    const auto png = Shoot("line");
    EXPECT_EQ(HueAt(*png, {-1.5f, 0, 0}), Hue::Yellow);
    EXPECT_EQ(HueAt(*png, {1.5f, 0, 0}), Hue::Yellow);
    EXPECT_EQ(HueAt(*png, {0, 1.0f, 0}), Hue::Neutral);
}

// UI: a canvas over the board.
class ScreenStateTest : public SceneRenderTest {
  protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        SceneRenderTest::SetUp();
        BoardScene();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    template <typename T>
    T* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size) {
        GameObject* o = GameObject::Create(name);
        o->SetParent(parent, false);
        o->AddComponent<Engine::RectTransform>()->Place(anchor, at, size);
        return o->AddComponent<T>();
    }
    static Vector2 ViewOf(Vector2 screen) { return PointerMapper(540, 960, 1080, 1920).ScreenToView(screen); }
};

TEST_F(ScreenStateTest, DieFaceAndPlayerPanelWithNameText) {
    auto* panel = Element<Engine::Image>("Panel", canvas, {0, 0}, {300, 120}, {560, 200});
    panel->color = Color::FromBytes(20, 24, 40);
    auto* name = Element<Engine::Text>("Name", &panel->gameObject(), {0.5f, 0.5f}, {0, 0}, {520, 120});
    name->text = "Player One";
    name->fontSize = 64;
    name->color = Color::white();
    auto* die = Element<Engine::Image>("Die", canvas, {1, 0}, {-150, 120}, {180, 180});
    die->sprite = "Dice5";

    const auto png = Shoot("panel");
    // The die: white face with a dark centre pip.
    const Vector2 dieCentre = ViewOf({1080 - 150, 120});
    EXPECT_LT(png->At(dieCentre).Brightness(), 80);
    EXPECT_GT(png->At(dieCentre + Vector2{0, 22}).Brightness(), 220);
    // The panel's own colour at its edge, and text pixels (bright) over it.
    EXPECT_LT(png->At(ViewOf({300 - 270, 120})).Brightness(), 40);
    if (!std::filesystem::exists(ViewConfig{}.ResolvedFontPath())) {
        GTEST_SKIP() << "no font here";
    }
    int bright = 0;
    for (int x = 30; x < 270; ++x) {
        for (int y = 960 - 90; y < 960 - 30; ++y) {
            bright += png->At(x, y).Brightness() > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 150) << "the name is not drawn";
}

TEST_F(ScreenStateTest, PopupDimsTheBoardAndButtonsShowTheirState) {
    const auto before = Shoot("before_popup");
    const Vector2 yard = Testing::WorldToView(Board(-6.5f, -4.5f), 540, 960);
    const int yardBefore = before->At(yard).Brightness();

    GameObject* popup = GameObject::Create("Popup");
    popup->AddComponent<Engine::Canvas>()->sortingOrder = 10;
    auto* dim = Element<Engine::Image>("Dim", popup, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    dim->color = Color(0, 0, 0, 0.6f);
    auto* ok = Element<Engine::Image>("Ok", popup, {0.5f, 0.5f}, {-250, 0}, {400, 160});
    ok->color = Color::FromBytes(40, 170, 80);
    ok->gameObject().AddComponent<Engine::Button>();
    auto* off = Element<Engine::Image>("Off", popup, {0.5f, 0.5f}, {250, 0}, {400, 160});
    off->color = Color::FromBytes(40, 170, 80);
    off->gameObject().AddComponent<Engine::Button>()->interactable = false;

    const auto shown = Shoot("popup");
    EXPECT_LT(shown->At(yard).Brightness(), yardBefore * 6 / 10) << "the board is not dimmed";
    const Testing::Rgb enabled = shown->At(ViewOf({540 - 250, 960}));
    const Testing::Rgb disabled = shown->At(ViewOf({540 + 250, 960}));
    EXPECT_EQ(Classify(enabled), Hue::Green);
    EXPECT_LT(disabled.g, enabled.g - 40) << "a refused button looks the same as an active one";

    // Held down, the active button darkens.
    Engine::Input::InjectPointerDown(0, {540 - 250, 960});
    Tick();
    const auto pressed = Shoot("pressed");
    EXPECT_LT(pressed->At(ViewOf({540 - 250, 960})).g, enabled.g - 20);
}

TEST_F(ScreenStateTest, TheLoadingSpinnerTurnsWithItsObjectInsideAFixedRectangle) {
    // Above the board, on the plain background.
    auto* spinner = Element<Engine::Image>("Loader", canvas, {0.5f, 1}, {0, -250}, {400, 400});
    spinner->sprite = "LoaderImage";
    // Local picture: the brightest dot at 330° (right, below the middle), 0.38 of the side out.
    auto dotAt = [](float degrees) {
        const float a = degrees * 3.14159265f / 180.0f;
        return ViewOf({540 + 152 * std::cos(a), 1670 + 152 * std::sin(a)});
    };
    const auto still = Shoot("spinner");
    EXPECT_GT(still->At(dotAt(330)).Brightness(), 200);
    EXPECT_LT(still->At(dotAt(60)).Brightness(), 120);
    spinner->transform().SetLocalEulerAngles({0, 0, 90});
    const auto turned = Shoot("spinner_turned");
    EXPECT_GT(turned->At(dotAt(60)).Brightness(), 200);
    EXPECT_LT(turned->At(dotAt(120)).Brightness(), 120);  // the faint dot from 30°
}

}  // namespace
}  // namespace Korvell::View
