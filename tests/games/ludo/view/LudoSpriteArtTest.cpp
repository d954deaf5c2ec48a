// Ludo's pictures as the view draws them (LudoSpriteArt installed): the board in the
// classic corners and its themes, pawns in their colours, a turned camera, a die face
// beside a panel. Offscreen renders read back from PNG.
#include "games/ludo/view/LudoSpriteArt.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/core/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/view/RenderFixture.h"
#include "engine/view/art/GameArt.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using View::ViewConfig;
using View::Testing::Classify;
using View::Testing::Hue;
namespace Testing = View::Testing;

constexpr float kCell = 0.58f;
constexpr std::array<Hue, 4> kHues = {Hue::Blue, Hue::Red, Hue::Green, Hue::Yellow};
constexpr std::array<const char*, 4> kPawnSprites = {"PawnBlue", "PawnRed", "PawnGreen", "PawnYellow"};

// A grid offset from the board centre (cells) turned clockwise by quarters → world.
Vector3 Board(float dx, float dy, int quarters = 0) {
    return Testing::GridPoint(dx, dy, quarters, kCell);
}

class LudoSpriteArtTest : public View::Testing::RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        View::GameArt::Use(LudoSpriteArt::Shared());
    }
    void TearDown() override {
        View::GameArt::Use(nullptr);
        RenderFixture::TearDown();
    }
    void BoardScene() {
        Testing::MakeCamera(8.0f);
        Sprite("LudoBoard", {0, 0, 0}, {15 * kCell, 15 * kCell}, 0, "Board");
    }
};

TEST_F(LudoSpriteArtTest, BoardShowsEachColoursYardLaneStartAndGoalInTheClassicCorners) {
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

TEST_F(LudoSpriteArtTest, ThemedBoardsKeepTheColourCornersAndChangeTheFrame) {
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

TEST_F(LudoSpriteArtTest, PawnsShowInTheirColourOverTheBoardAndHiddenPawnsDoNot) {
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

TEST_F(LudoSpriteArtTest, ARotatedCameraTurnsTheBoardSoTheLocalColourSitsAtTheBottom) {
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

// UI: a canvas over the board.
class LudoScreenArtTest : public LudoSpriteArtTest {
  protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        LudoSpriteArtTest::SetUp();
        BoardScene();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
};

TEST_F(LudoScreenArtTest, DieFaceAndPlayerPanelWithNameText) {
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

}  // namespace
}  // namespace Korvell::Games::Ludo
