// The development bot's choice of strike on boards laid out by hand: where it stands, what
// it aims at and how hard, checked against the geometry of the board (not against the
// planner's own numbers).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "games/carrom/game/CarromBotAim.h"
#include "games/carrom/scene/CarromBoardLayout.h"

namespace Korvell::Games::Carrom {
namespace {

using Engine::Vector2;
using L = CarromBoardLayout;
using Piece = CarromBotAim::Piece;

constexpr float kContact = L::kCoinRadius + L::kStrikerRadius;

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.0f, 1.0f);
    return Vector2::Distance(p, a + ab * t);
}

// The first piece the striker, sent from `from` along `direction`, touches (-1: none).
int FirstTouched(Vector2 from, Vector2 direction, const std::vector<Piece>& pieces) {
    const Vector2 d = direction.normalized();
    int first = -1;
    float nearest = 1e9f;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Vector2 c = pieces[i].position - from;
        const float along = Vector2::Dot(c, d);
        const float off2 = Vector2::Dot(c, c) - along * along;
        if (along <= 0 || off2 > kContact * kContact) {
            continue;
        }
        const float at = along - std::sqrt(kContact * kContact - off2);
        if (at < nearest) {
            nearest = at;
            first = static_cast<int>(i);
        }
    }
    return first;
}

struct Case {
    const char* name;
    std::vector<Piece> pieces;
    bool potting;  // a shot into a pocket is expected
};

TEST(CarromBotAimTest, StrikesFromAFreeSpotAtATargetAndIntoAPocketWhenTheWayIsClear) {
    const float corner = L::kHalf - L::kPocketInset;
    const Case cases[] = {
        {"a lone coin before the far pocket", {{{1.5f, 1.6f}, true}}, true},
        {"the target behind the baseline, another colour in front", {{{-2.2f, -2.55f}, true}, {{0.0f, 0.0f}, false}}, true},
        // Other coins on every line to a pocket: only a full hit is left.
        {"a coin with every pocket covered",
         {{{0.0f, 0.0f}, true},
          {{0.5f, 0.5f}, false},
          {{-0.5f, 0.5f}, false},
          {{0.5f, -0.5f}, false},
          {{-0.5f, -0.5f}, false}},
         false},
        // Coins lie on the baseline: the striker stands between them.
        {"coins on the baseline",
         {{{0.0f, -L::kBaselineY}, false},
          {{0.6f, -L::kBaselineY}, false},
          {{-0.6f, -L::kBaselineY}, false},
          {{1.2f, -L::kBaselineY}, false},
          {{-1.2f, -L::kBaselineY}, false},
          {{0.3f, 1.0f}, true}},
         true},
    };
    const CarromBotAim::Board board = CarromBotAim::Classic(-L::kBaselineY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shot = CarromBotAim::Plan(c.pieces, board);
        ASSERT_TRUE(shot.has_value());
        const Vector2 striker{shot->strikerX, -L::kBaselineY};
        EXPECT_LE(std::abs(shot->strikerX), L::kBaselineHalfLength);
        EXPECT_FLOAT_EQ(shot->strikerX, std::round(shot->strikerX * 100.0f) / 100.0f) << "two decimals";
        for (const Piece& p : c.pieces) {
            EXPECT_GT(Vector2::Distance(p.position, striker), kContact) << "the striker stands on no coin";
        }
        const float pull = shot->pull.magnitude();
        EXPECT_GT(pull, board.minPull);
        EXPECT_LE(pull, board.maxPull + 1e-4f);
        const int first = FirstTouched(striker, shot->pull, c.pieces);
        ASSERT_GE(first, 0) << "the strike meets a piece";
        EXPECT_TRUE(c.pieces[static_cast<std::size_t>(first)].target) << "the first piece met is a target";
        EXPECT_EQ(shot->potting, c.potting);
        if (c.potting) {
            // The coin leaves along the line from where the striker meets it through its
            // centre; that line ends in a pocket.
            const Vector2 coin = c.pieces[static_cast<std::size_t>(first)].position;
            EXPECT_NEAR(Vector2::Distance(shot->aim, coin), kContact, 1e-3f);
            const Vector2 out = (coin - shot->aim).normalized();
            bool reachesPocket = false;
            for (const Vector2 pocket : {Vector2{-corner, -corner}, Vector2{corner, -corner}, Vector2{-corner, corner},
                                         Vector2{corner, corner}}) {
                reachesPocket = reachesPocket || SegmentDistance(pocket, coin, coin + out * 10.0f) < 0.05f;
            }
            EXPECT_TRUE(reachesPocket);
        }
    }
}

TEST(CarromBotAimTest, NoTargetOnTheBoardGivesNoShot) {
    const CarromBotAim::Board board = CarromBotAim::Classic(L::kBaselineY);
    EXPECT_FALSE(CarromBotAim::Plan({}, board).has_value());
    EXPECT_FALSE(CarromBotAim::Plan({{{0.5f, 0.5f}, false}}, board).has_value());
}

}  // namespace
}  // namespace Korvell::Games::Carrom
