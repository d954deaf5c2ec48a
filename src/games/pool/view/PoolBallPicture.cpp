/*
 * Paints a ball from flat shapes in a unit square centred on the origin, each shape laid over the
 * ones before it. The number alone decides the body, the band and the label, and every colour is
 * multiplied by the caller's tint, so tinting affects the whole picture evenly.
 */
#include "games/pool/view/PoolBallPicture.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/view/art/ShapeCanvas.h"

namespace Korvell::Games::Pool {
namespace {

using Engine::Color;
using Engine::Vector2;
using View::Multiply;
using View::Shade;

constexpr Color kWhite = Color::FromBytes(246, 244, 236);
constexpr Color kInk = Color::FromBytes(18, 18, 20);
constexpr std::array<Color, 9> kColours = {
    kWhite,                          // cue ball
    Color::FromBytes(250, 196, 20),  // 1 yellow
    Color::FromBytes(24, 62, 190),   // 2 blue
    Color::FromBytes(214, 30, 30),   // 3 red
    Color::FromBytes(96, 36, 150),   // 4 purple
    Color::FromBytes(246, 116, 20),  // 5 orange
    Color::FromBytes(16, 130, 58),   // 6 green
    Color::FromBytes(126, 26, 30),   // 7 maroon
    Color::FromBytes(22, 22, 24),    // 8 black
};

constexpr float kRadius = 0.5f;
constexpr float kBandHalf = 0.27f;  // the stripe's half width across the ball
constexpr float kDisc = 0.25f;      // the number disc's radius

// The band of a stripe: the ball's disc cut to |y| ≤ kBandHalf (convex).
std::vector<Vector2> Band() {
    constexpr int kSteps = 10;
    // The angle at which the circle reaches the band's edge: asin(0.27 / 0.5) is about 0.57
    // radians, or 33 degrees.
    const float a = std::asin(kBandHalf / kRadius);
    std::vector<Vector2> pts;
    // Side 0 climbs the right arc from -a to a, and side 1 goes down the left arc, half a turn on.
    // The 22 points therefore run once round the outline in order, and the straight top and bottom
    // edges come from joining the arcs.
    for (int side = 0; side < 2; ++side) {
        const float base = side == 0 ? 0.0f : 3.14159265f;
        for (int i = 0; i <= kSteps; ++i) {
            const float t = -a + 2.0f * a * static_cast<float>(i) / kSteps;
            pts.push_back({kRadius * std::cos(base + t), kRadius * std::sin(base + t)});
        }
    }
    return pts;
}

}  // namespace

Color PoolBallPicture::ColourOf(int number) {
    if (number < 0 || number > 15) {
        return kWhite;
    }
    // Stripes fold onto the solids: 12 becomes 4, purple. The range check above keeps the index
    // within 0 to 8.
    return kColours[static_cast<std::size_t>(number > 8 ? number - 8 : number)];
}

void PoolBallPicture::Draw(View::ShapeCanvas& canvas, const View::ArtFrame& frame, int number, Color tint) {
    const Color colour = ColourOf(number);
    const bool stripe = IsStripe(number);
    const Color body = Multiply(stripe ? kWhite : colour, tint);
    canvas.FillCircle(frame, {0, 0}, kRadius, body);
    if (stripe) {
        const auto band = Band();
        canvas.FillConvex(frame, band, Multiply(colour, tint));
    }
    // Rim in shadow, highlight towards the top left.
    canvas.FillRing(frame, {0, 0}, kRadius, kRadius * 0.88f, Multiply(Color(0, 0, 0, 0.22f), tint));
    canvas.FillCircle(frame, {-0.25f, 0.25f}, 0.08f, Multiply(Color(1, 1, 1, 0.45f), tint));
    // The cue ball and numbers out of range stop here as plain white balls with no label.
    if (number <= 0 || number > 15) {
        return;
    }
    canvas.FillCircle(frame, {0, 0}, kDisc, Multiply(kWhite, tint));
    const std::string text = std::to_string(number);
    canvas.FillText(frame, {0, -0.01f}, text.size() > 1 ? 0.34f : 0.4f, text, Multiply(kInk, tint));
}

}  // namespace Korvell::Games::Pool
