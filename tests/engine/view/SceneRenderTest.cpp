// Offscreen renders of world sprites, lines and UI screen states, read back from PNG and
// checked at the places that matter; a game's art and sorting layers through GameArt.
// (Ludo's own pictures are checked in tests/games/ludo/view.)
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/view/RenderFixture.h"
#include "engine/view/View.h"
#include "engine/view/ViewConfig.h"
#include "engine/view/ViewTestSupport.h"
#include "engine/view/art/GameArt.h"
#include "engine/view/art/ShapeCanvas.h"
#include "engine/view/art/SpriteArt.h"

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

// A grid offset from the backdrop's centre (cells) turned clockwise by quarters → world.
Vector3 Board(float dx, float dy, int quarters = 0) {
    return Testing::GridPoint(dx, dy, quarters, kCell);
}

class SceneRenderTest : public Testing::RenderFixture {};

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

// A game's art: its pictures by name, its sorting layers, and the generic shapes beside it.
class ProbeArt : public SpriteArt {
  public:
    bool Knows(std::string_view sprite) const override { return sprite == "Probe"; }
    bool Draw(ShapeCanvas& canvas, std::string_view sprite, const ArtFrame& frame, Color tint) const override {
        if (sprite != "Probe") {
            return false;
        }
        // A red disc inside a green square: what a plain rectangle would not show.
        canvas.FillRect(frame, {-0.5f, -0.5f}, {0.5f, 0.5f}, Multiply(Color::FromBytes(30, 160, 60), tint));
        canvas.FillCircle(frame, {0, 0}, 0.3f, Multiply(Color::FromBytes(210, 30, 30), tint));
        return true;
    }
    std::vector<std::string> SortingLayers() const override { return {"Low", "Default", "High"}; }
};

class GameArtTest : public SceneRenderTest {
  protected:
    void TearDown() override {
        GameArt::Use(nullptr);
        SceneRenderTest::TearDown();
    }
};

TEST_F(GameArtTest, TheInstalledArtDrawsItsSpritesAndOrdersItsLayersBeforeSortingOrder) {
    Testing::MakeCamera(5.0f);
    GameArt::Use(std::make_shared<ProbeArt>());
    Sprite("Probe", {-2, 0, 0}, {2, 2});
    // High over Default over Low whatever their orders; an unlisted layer sits just above
    // Default.
    Sprite("Circle", {2, 0, 0}, {2, 2}, 50, "Low")->color = Color::FromBytes(210, 30, 30);
    Sprite("Square", {2, 0, 0}, {1.6f, 1.6f}, -50, "High")->color = Color::FromBytes(30, 80, 220);
    Sprite("Circle", {0, 3, 0}, {2, 2}, 50, "Default")->color = Color::FromBytes(210, 30, 30);
    Sprite("Square", {0, 3, 0}, {1.6f, 1.6f}, -50, "Elsewhere")->color = Color::FromBytes(240, 200, 20);
    const auto png = Shoot("game_art");
    EXPECT_EQ(HueAt(*png, {-2, 0, 0}), Hue::Red) << "the art's picture is not drawn";
    EXPECT_EQ(HueAt(*png, {-2.8f, 0, 0}), Hue::Green);
    EXPECT_EQ(HueAt(*png, {2, 0, 0}), Hue::Blue) << "a lower layer with a higher order drawn on top";
    EXPECT_EQ(HueAt(*png, {0, 3, 0}), Hue::Yellow) << "an unlisted layer below Default";

    // Without the game's art the same name is only its colour (white) as a rectangle,
    // every layer but Default ranks alike, and the sorting order decides.
    GameArt::Use(nullptr);
    view.reset();
    const auto plain = Shoot("no_game_art");
    EXPECT_EQ(HueAt(*plain, {-2, 0, 0}), Hue::Neutral);
    EXPECT_GT(plain->At(Testing::WorldToView({-2, 0, 0}, 540, 960)).Brightness(), 200);
    EXPECT_EQ(HueAt(*plain, {2, 0, 0}), Hue::Red);
}

// A label on a picture: a red number on a white card.
class TextProbeArt : public SpriteArt {
  public:
    bool Knows(std::string_view sprite) const override { return sprite == "TextProbe"; }
    bool Draw(ShapeCanvas& canvas, std::string_view sprite, const ArtFrame& frame, Color tint) const override {
        if (sprite != "TextProbe") {
            return false;
        }
        canvas.FillRect(frame, {-0.5f, -0.5f}, {0.5f, 0.5f}, tint);
        canvas.FillText(frame, {0, 0}, 0.8f, "88888", Color::FromBytes(210, 30, 30));
        return true;
    }
};

// The bounding box of the red pixels of a picture.
struct RedBox {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
};
RedBox RedPixels(const Png& png) {
    RedBox box;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            if (Classify(png.At(x, y)) == Hue::Red) {
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
            }
        }
    }
    return box;
}

TEST_F(GameArtTest, TextOnAPictureIsCentredSizedByItsLineAndTurnsWithTheSprite) {
    if (!std::filesystem::exists(ViewConfig{}.ResolvedFontPath())) {
        GTEST_SKIP() << "no font here";
    }
    Testing::MakeCamera(5.0f);  // 96 view pixels per world unit
    GameArt::Use(std::make_shared<TextProbeArt>());
    auto* card = Sprite("TextProbe", {0, 0, 0}, {4, 1});
    const auto flat = Shoot("text_flat");
    const RedBox a = RedPixels(*flat);
    ASSERT_GE(a.maxX, 0) << "the text is not drawn";
    // Five digits along the card, within its line of 0.8 × 96 pixels, centred on it.
    EXPECT_GT(a.width(), 3 * a.height());
    EXPECT_LT(a.height(), 77);
    EXPECT_GT(a.height(), 30);
    EXPECT_NEAR((a.minX + a.maxX) * 0.5f, 270.0f, 6.0f);
    EXPECT_NEAR((a.minY + a.maxY) * 0.5f, 480.0f, 12.0f);
    EXPECT_GT(flat->At(Testing::WorldToView({1.8f, 0, 0}, 540, 960)).Brightness(), 200) << "the card";

    card->transform().SetLocalEulerAngles({0, 0, 90});
    view.reset();
    const auto turned = Shoot("text_turned");
    const RedBox b = RedPixels(*turned);
    ASSERT_GE(b.maxX, 0);
    EXPECT_GT(b.height(), 3 * b.width()) << "the text did not turn with its sprite";
    EXPECT_NEAR(b.height(), a.width(), 4.0f);
}

// UI: a canvas over the board.
class ScreenStateTest : public SceneRenderTest {
  protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        SceneRenderTest::SetUp();
        // A bright backdrop where a game's board would be (an unknown sprite: a rectangle).
        Testing::MakeCamera(8.0f);
        Sprite("Backdrop", {0, 0, 0}, {15 * kCell, 15 * kCell})->color = Color::FromBytes(230, 230, 226);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
};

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
