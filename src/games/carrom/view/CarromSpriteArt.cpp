/*
 * Draws the table screen's pictures from simple shapes, in coordinates that run from about -0.5 to
 * 0.5 around the centre, with y upwards. Draw picks a drawing function by sprite name and passes
 * it the tint; for win frames and emoji, the digits in the name choose the variant. Knows lists
 * the same names, so a new picture has to be added to both.
 */
#include "games/carrom/view/CarromSpriteArt.h"

#include <array>
#include <cmath>

#include "engine/view/art/ShapeCanvas.h"

namespace Korvell::Games::Carrom {
namespace {

using Engine::Color;
using Engine::Vector2;
using View::ArtFrame;
using View::Multiply;
using View::Shade;
using View::ShapeCanvas;

// Base colours only: Coin derives its rim, ring and highlight from the body colour by shading.
constexpr Color kWhiteCoin = Color::FromBytes(240, 234, 220);
constexpr Color kBlackCoin = Color::FromBytes(34, 32, 36);
constexpr Color kQueen = Color::FromBytes(200, 30, 40);
constexpr Color kFace = Color::FromBytes(250, 204, 60);
constexpr Color kInk = Color::FromBytes(60, 36, 20);

// A coin seen from above: the disc, its carved ring and a highlight.
void Coin(ShapeCanvas& canvas, const ArtFrame& frame, Color body, Color tint) {
    // The shapes are painted back to front. The darker full disc goes first, and the 0.44 disc
    // over it leaves a rim 0.06 wide.
    canvas.FillCircle(frame, {0, 0}, 0.5f, Multiply(Shade(body, 0.7f), tint));
    canvas.FillCircle(frame, {0, 0}, 0.44f, Multiply(body, tint));
    canvas.FillRing(frame, {0, 0}, 0.3f, 0.25f, Multiply(Shade(body, 0.75f), tint));
    canvas.FillCircle(frame, {-0.14f, 0.16f}, 0.08f, Multiply(Shade(body, 1.25f), tint));
}

// A head and shoulders on a round plate.
void Avatar(ShapeCanvas& canvas, const ArtFrame& frame, Color tint) {
    canvas.FillCircle(frame, {0, 0}, 0.5f, Multiply(Color::FromBytes(70, 84, 118), tint));
    canvas.FillCircle(frame, {0, 0.1f}, 0.19f, Multiply(Color::FromBytes(220, 226, 238), tint));
    canvas.FillRoundedRect(frame, {-0.3f, -0.42f}, {0.3f, -0.12f}, 0.14f,
                           Multiply(Color::FromBytes(220, 226, 238), tint));
}

// A round face whose mouth and eyes depend on the emoji's number.
void Emoji(ShapeCanvas& canvas, const ArtFrame& frame, int variant, Color tint) {
    canvas.FillCircle(frame, {0, 0}, 0.48f, Multiply(kFace, tint));
    const Color ink = Multiply(kInk, tint);
    canvas.FillCircle(frame, {-0.16f, 0.12f}, 0.06f, ink);
    canvas.FillCircle(frame, {0.16f, 0.12f}, 0.06f, ink);
    // The value lowers the middle of the mouth. Variant 0 puts it at -0.04, above the corners at
    // -0.16, for a frown; variant 1 puts it at -0.26 for a smile; variant 2 gives a straight line.
    const float smile = (variant % 3 == 0) ? -0.12f : (variant % 3 == 1 ? 0.1f : 0.0f);
    const std::array<Vector2, 3> mouth{{{-0.22f, -0.16f}, {0.0f, -0.16f - smile}, {0.22f, -0.16f}}};
    canvas.StrokeLine(frame, mouth, 0.06f, ink);
    // Odd variants get a reddish spot on one cheek. Together with the three mouths this makes six
    // faces, so variant 6 looks like variant 0.
    if (variant % 2 == 1) {
        canvas.FillCircle(frame, {0.3f, -0.02f}, 0.07f, Multiply(Color::FromBytes(240, 120, 120), tint));
    }
}

// The win effect: a star burst turning a little with each frame, around a trophy.
void WinBurst(ShapeCanvas& canvas, const ArtFrame& frame, int step, Color tint) {
    // The angle is in radians: step 0 leaves the frame as it is and step 5 turns it by 1 radian.
    // Both stars use the turned frame, while the cup uses the original one and so stays upright.
    const float a = static_cast<float>(step) * 0.2f;
    const ArtFrame turned{frame.origin,
                          {frame.ux.x * std::cos(a) + frame.uy.x * std::sin(a),
                           frame.ux.y * std::cos(a) + frame.uy.y * std::sin(a)},
                          {frame.uy.x * std::cos(a) - frame.ux.x * std::sin(a),
                           frame.uy.y * std::cos(a) - frame.ux.y * std::sin(a)}};
    canvas.FillStar(turned, {0, 0}, 0.5f, 0.3f, Multiply(Color::FromBytes(250, 200, 40), tint));
    canvas.FillStar(turned, {0, 0}, 0.36f, 0.22f, Multiply(Color::FromBytes(255, 236, 140), tint));
    // The cup in the middle.
    canvas.FillRoundedRect(frame, {-0.12f, -0.05f}, {0.12f, 0.16f}, 0.06f, Multiply(kQueen, tint));
    // Stem and foot share their edges with the parts above, at -0.05 and -0.16, so that no gap
    // shows.
    canvas.FillRect(frame, {-0.03f, -0.16f}, {0.03f, -0.05f}, Multiply(kQueen, tint));
    canvas.FillRect(frame, {-0.09f, -0.2f}, {0.09f, -0.16f}, Multiply(kQueen, tint));
}

// A silhouette in one colour: the tint is used directly, not multiplied into a base colour as in
// the other pictures.
void Trophy(ShapeCanvas& canvas, const ArtFrame& frame, Color tint) {
    canvas.FillRoundedRect(frame, {-0.3f, 0.0f}, {0.3f, 0.45f}, 0.15f, tint);
    canvas.FillRect(frame, {-0.07f, -0.3f}, {0.07f, 0.0f}, tint);
    canvas.FillRect(frame, {-0.25f, -0.45f}, {0.25f, -0.3f}, tint);
}

// Joins all digits of the name into one number, wherever they stand: "ui_carrom_win_12" gives 1,
// then 1 * 10 + 2 = 12. A name without digits gives 0, so such an emoji gets the face of variant
// 0. The number has to fit an int.
int Suffix(std::string_view sprite) {
    int value = 0;
    for (char c : sprite) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
        }
    }
    return value;
}

}  // namespace

std::shared_ptr<const CarromSpriteArt> CarromSpriteArt::Shared() {
    // Made on the first call and then shared by all callers; the object has no state of its own,
    // so sharing it costs nothing.
    static const auto art = std::make_shared<const CarromSpriteArt>();
    return art;
}

bool CarromSpriteArt::Knows(std::string_view sprite) const {
    return sprite == "ui_carrom_puck_white" || sprite == "ui_carrom_puck_black" || sprite == "ui_carrom_queen" ||
           sprite == "ui_carrom_avatar" || sprite == "ui_carrom_trophy" || sprite.starts_with("ui_carrom_win_") ||
           sprite.starts_with("emoji_");
}

// The pictures are built around fixed proportions, and a stretched rectangle would turn the coins
// into ellipses.
bool CarromSpriteArt::KeepsSquare(std::string_view sprite) const {
    return Knows(sprite);
}

bool CarromSpriteArt::Draw(View::ShapeCanvas& canvas, std::string_view sprite, const View::ArtFrame& frame,
                           Engine::Color tint) const {
    if (sprite == "ui_carrom_puck_white") {
        Coin(canvas, frame, kWhiteCoin, tint);
    } else if (sprite == "ui_carrom_puck_black") {
        Coin(canvas, frame, kBlackCoin, tint);
    } else if (sprite == "ui_carrom_queen") {
        Coin(canvas, frame, kQueen, tint);
    } else if (sprite == "ui_carrom_avatar") {
        Avatar(canvas, frame, tint);
    } else if (sprite == "ui_carrom_trophy") {
        Trophy(canvas, frame, tint);
    } else if (sprite.starts_with("ui_carrom_win_")) {
        WinBurst(canvas, frame, Suffix(sprite), tint);
    } else if (sprite.starts_with("emoji_")) {
        Emoji(canvas, frame, Suffix(sprite), tint);
    } else {
        // Tells the caller that nothing was drawn for this name.
        return false;
    }
    return true;
}

std::vector<std::string> CarromSpriteArt::SortingLayers() const {
    return {"Background", "Board", "Default", "Pawns", "Foreground"};
}

}  // namespace Korvell::Games::Carrom
