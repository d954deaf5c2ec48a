// The Pool table scene with its cue drawn offscreen by the generic view through Pool's art
// and render model, in landscape, and read back at the places that matter: cloth, pockets,
// balls with their colours, bands and numbers, the aim line to the ghost ball, the power
// meter and the spin button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PoolTableFixture.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Platform.h"
#include "engine/view/View.h"
#include "engine/view/ViewConfig.h"
#include "engine/view/ViewTestSupport.h"
#include "engine/view/art/GameArt.h"
#include "games/pool/cue/CueController.h"
#include "games/pool/cue/CueStick.h"
#include "games/pool/cue/CueTable.h"
#include "games/pool/cue/SpinController.h"
#include "games/pool/scene/PoolCueScene.h"
#include "games/pool/scene/PoolTableLayout.h"
#include "games/pool/view/PoolTableView.h"

namespace Korvell::Games::Pool::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using View::Testing::Classify;
using View::Testing::Hue;
using View::Testing::Png;
using View::Testing::Rgb;
constexpr float kY = PoolTableLayout::kBallY;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

class PoolTableRenderTest : public PoolTableFixture {
  protected:
    void SetUp() override {
        PoolTableFixture::SetUp();
        Engine::Platform::screen().SetSize(kWidth, kHeight);
    }
    void TearDown() override {
        // KORVELL_VIEW_TEST_KEEP=1 keeps the picture for a look.
        const char* keep = std::getenv("KORVELL_VIEW_TEST_KEEP");
        if (keep == nullptr || *keep != '1') {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
        View::GameArt::Use(nullptr);
        PoolTableFixture::TearDown();
    }
    // The table racked for `gameType` with the cue aimed from the head spot along +x, at
    // the rack's apex ball, as the local player's turn shows it.
    void Aim(const std::string& gameType, BallType assigned = BallType::None) {
        Build(gameType);
        cueTable.activeAssignedBall = assigned;
        cueTable.gameType = gameType;
        cueTable.isSelfActivePlayer = true;
        cueTable.isPracticeGame = true;
        cue = PoolCueScene::Build(table, &cueTable);
        PoolTableView::Install();
        table.cueBall->SetBallPosRot(PoolTableLayout::HeadSpot(), {});
        cue.controller->ActivateInput(false, false);
        cue.controller->cueStickT->SetEulerAngles({0, 0, 0});
        cue.controller->OnAimChanged(cue.controller->cueStickT->rotation(), 0.0f);
        Tick(0.02f, 2);
    }
    std::unique_ptr<Png> Shoot() {
        std::string error;
        View::ViewConfig config;
        config.width = kWidth;
        config.height = kHeight;
        auto v = View::View::Open(View::View::Mode::Offscreen, config, &error);
        EXPECT_NE(v, nullptr) << error;
        // One file per test: ctest runs the tests of this file in parallel processes.
        path = View::Testing::TempPng(std::string("pool_table_") +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        EXPECT_TRUE(v != nullptr && v->SaveScreenshot(path, &error)) << error;
        return std::make_unique<Png>(path);
    }
    static Vector2 Pixel(Vector3 world) { return View::Testing::WorldToView(world, kWidth, kHeight); }
    static Rgb At(const Png& png, Vector3 world) { return png.At(Pixel(world)); }
    static Vector3 Spot(float x, float z) { return {x, kY, z}; }
    Vector3 BallAt(int id) const {
        for (auto* b : balls) {
            if (b->id == id) {
                return b->Position();
            }
        }
        ADD_FAILURE() << "no ball " << id;
        return {};
    }
    // White and dark pixels within `radius` world units of a point.
    struct Count {
        int white = 0;
        int dark = 0;
    };
    static Count CountAround(const Png& png, Vector3 centre, float radius) {
        const Vector2 c = Pixel(centre);
        const float r = Pixel(centre + Vector3{radius, 0, 0}).x - c.x;
        Count n;
        for (int dy = -static_cast<int>(r); dy <= static_cast<int>(r); ++dy) {
            for (int dx = -static_cast<int>(r); dx <= static_cast<int>(r); ++dx) {
                if (static_cast<float>(dx * dx + dy * dy) > r * r) {
                    continue;
                }
                const Rgb p = png.At(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy);
                n.white += p.Brightness() > 215 ? 1 : 0;
                n.dark += p.Brightness() < 70 ? 1 : 0;
            }
        }
        return n;
    }
    // The brightest pixel on a short vertical run across a point (a thin line through it).
    static int BrightestAcross(const Png& png, Vector3 world) {
        const Vector2 c = Pixel(world);
        int best = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            best = std::max(best, png.At(static_cast<int>(c.x), static_cast<int>(c.y) + dy).Brightness());
        }
        return best;
    }
    static bool FontHere() { return std::filesystem::exists(View::ViewConfig{}.ResolvedFontPath()); }

    Gameplay::CueTable cueTable;
    PoolCueObjects cue;
    std::string path;
};

TEST_F(PoolTableRenderTest, TheEightBallBreakShowsClothPocketsBallsAndTheAimToTheGhostBall) {
    Aim("classic_regular");
    const auto png = Shoot();
    ASSERT_TRUE(png->ok());

    // Landscape: the whole table lies across the picture, its long side along x.
    const Vector2 left = Pixel(Spot(-PoolTableLayout::kHalfLength, 0));
    const Vector2 right = Pixel(Spot(PoolTableLayout::kHalfLength, 0));
    EXPECT_GT(right.x - left.x, kWidth * 0.55f);
    EXPECT_GT(left.x, 0.0f);
    EXPECT_LT(right.x, static_cast<float>(kWidth));

    // Cloth on the bed, dark pockets at a corner and in the middle of a long side.
    const Rgb cloth = At(*png, Spot(-2.0f, 2.0f));
    EXPECT_EQ(Classify(cloth), Hue::Green) << cloth.r << "," << cloth.g << "," << cloth.b;
    EXPECT_LT(At(*png, Spot(PoolTableLayout::kHalfLength, PoolTableLayout::kHalfWidth)).Brightness(), 30);
    EXPECT_LT(At(*png, Spot(0.0f, -PoolTableLayout::kHalfWidth)).Brightness(), 30);

    // The cue ball white, beside the aim line that starts at its centre.
    const Rgb cueBall = At(*png, table.cueBall->Position() + Vector3{0, 0, 0.2f});
    EXPECT_GT(cueBall.Brightness(), 215);
    EXPECT_EQ(Classify(cueBall), Hue::Neutral);

    // The 8: black, with a white disc that carries its number.
    const Vector3 eight = BallAt(8);
    EXPECT_LT(At(*png, eight + Vector3{0, 0, 0.24f}).Brightness(), 50);
    const Count disc = CountAround(*png, eight, 0.14f);
    EXPECT_GT(disc.white, 120) << "no white number disc on the 8";
    if (FontHere()) {
        EXPECT_GT(disc.dark, 15) << "no number on the 8's disc";
    }

    // A stripe: the 9 is white with a yellow band across its middle.
    const Vector3 nine = BallAt(9);
    EXPECT_EQ(Classify(At(*png, nine + Vector3{0.2f, 0, 0.09f})), Hue::Yellow);
    EXPECT_EQ(Classify(At(*png, nine + Vector3{-0.2f, 0, 0.09f})), Hue::Yellow);
    EXPECT_GT(At(*png, nine + Vector3{0, 0, 0.24f}).Brightness(), 215) << "the stripe's white cap";
    // A solid: the 3 red all over.
    EXPECT_EQ(Classify(At(*png, BallAt(3) + Vector3{0, 0, 0.24f})), Hue::Red);

    // The aim line runs from the cue ball to the ghost ball, whose outline sits before the
    // apex ball.
    const Vector3 ghost = cue.stick->endPosition;
    const Vector3 from = table.cueBall->Position();
    ASSERT_GT(ghost.x, from.x + 2.0f);
    for (float t : {0.25f, 0.5f, 0.75f}) {
        EXPECT_GT(BrightestAcross(*png, from + (ghost - from) * t), 200) << "no aim line at " << t;
    }
    EXPECT_EQ(Classify(At(*png, from + (ghost - from) * 0.5f + Vector3{0, 0, 0.3f})), Hue::Green);
    EXPECT_GT(BrightestAcross(*png, ghost + Vector3{0, 0, 0.3f}), 200) << "no ghost ball outline";
    EXPECT_EQ(Classify(At(*png, ghost + Vector3{0, 0, 0.5f})), Hue::Green);

    // The stick behind the cue ball, the power meter from green (top) to red (bottom), and
    // the spin button: a white ball with its red point in the middle.
    const Rgb stick = At(*png, from + Vector3{-2.0f, 0, 0});
    EXPECT_GT(stick.r, stick.b + 50) << "the cue stick";
    EXPECT_EQ(Classify(At(*png, Spot(PoolCueScene::kMeterX, 2.4f))), Hue::Green);
    EXPECT_EQ(Classify(At(*png, Spot(PoolCueScene::kMeterX, -2.6f))), Hue::Red);
    const Vector3 button = Spot(PoolCueScene::kMeterX, PoolCueScene::kSpinButtonZ);
    EXPECT_EQ(Classify(At(*png, button)), Hue::Red);
    EXPECT_GT(At(*png, button + Vector3{0.4f, 0, 0.4f}).Brightness(), 215);
}

TEST_F(PoolTableRenderTest, TheNineBallRackShowsItsBallsWithTheNineInTheMiddle) {
    Aim("9ballpool_regular");
    const auto png = Shoot();
    ASSERT_TRUE(png->ok());
    // The 9 sits in the middle of the diamond: a yellow band on white.
    const Vector3 nine = BallAt(9);
    EXPECT_NEAR(nine.z, 0.0f, 1e-3f);
    EXPECT_EQ(Classify(At(*png, nine + Vector3{0.2f, 0, 0.09f})), Hue::Yellow);
    EXPECT_GT(At(*png, nine + Vector3{0, 0, 0.24f}).Brightness(), 215);
    // The 1 at the apex all yellow, the 2 blue, the 8 black.
    EXPECT_EQ(Classify(At(*png, BallAt(1) + Vector3{0, 0, 0.24f})), Hue::Yellow);
    EXPECT_EQ(Classify(At(*png, BallAt(2) + Vector3{0, 0, 0.24f})), Hue::Blue);
    EXPECT_LT(At(*png, BallAt(8) + Vector3{0, 0, 0.24f}).Brightness(), 50);
    const Count disc = CountAround(*png, BallAt(9), 0.14f);
    EXPECT_GT(disc.white, 120);
    if (FontHere()) {
        EXPECT_GT(disc.dark, 15) << "no number on the 9's disc";
    }
}

TEST_F(PoolTableRenderTest, TheOpenSpinDiscShowsItsMarkerAndAnIllegalTargetARedGhostBall) {
    Aim("classic_regular", BallType::Stripe);  // the apex ball is a solid
    cue.spin->ShowInput();
    cue.spin->SetSpinData({0.15f, 0.1f, 0.0f});
    Tick(0.02f, 1);
    const auto png = Shoot();
    ASSERT_TRUE(png->ok());
    // The disc over the table's centre: a white ball, the red point where the spin is
    // (its local x–y is world x–z), none left in the middle.
    EXPECT_GT(At(*png, Spot(-1.0f, -1.5f)).Brightness(), 215);
    EXPECT_EQ(Classify(At(*png, Spot(1.5f, 1.0f))), Hue::Red);
    EXPECT_NE(Classify(At(*png, Spot(0.3f, -0.3f))), Hue::Red);
    // The button's marker follows at the button's scale.
    const Vector3 button = Spot(PoolCueScene::kMeterX, PoolCueScene::kSpinButtonZ);
    EXPECT_EQ(Classify(At(*png, button + Vector3{0.45f, 0, 0.3f})), Hue::Red);
    EXPECT_NE(Classify(At(*png, button)), Hue::Red);
    // The ghost ball before the solid apex ball is the red, illegal one.
    const Vector3 ghost = cue.stick->endPosition;
    ASSERT_GT(ghost.x, 3.0f);
    EXPECT_EQ(Classify(At(*png, ghost + Vector3{0, 0, 0.3f})), Hue::Red);
}

}  // namespace
}  // namespace Korvell::Games::Pool::Testing
