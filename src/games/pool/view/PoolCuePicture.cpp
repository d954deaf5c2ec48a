/*
 * Paints the cue stick, power meter, wheel, spin and ghost-ball sprites from simple shapes, chosen
 * by sprite name. Draw picks one helper for the name and reports whether it knew it; Knows answers
 * the same question without drawing. Some helpers work straight in the sprite's frame, where the
 * picture spans -0.5 to 0.5, while the meter and wheel helpers first take a frame and half extents
 * from PoolPictureFrame. Later shapes cover earlier ones, so the order of calls within a helper
 * matters.
 */
#include "games/pool/view/PoolCuePicture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/view/art/ShapeCanvas.h"
#include "games/pool/view/PoolPictureFrame.h"

namespace Korvell::Games::Pool {
namespace {

using Engine::Color;
using Engine::Vector2;
using View::ArtFrame;
using View::Multiply;
using View::Shade;
using View::ShapeCanvas;

constexpr Color kBallWhite = Color::FromBytes(246, 244, 236);
constexpr Color kSpinRed = Color::FromBytes(222, 28, 28);

// Blends all four channels linearly, alpha included; t is not clamped, so callers keep it within 0
// to 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The stick tapers from the butt (full height) to the tip (0.55 of it).
float StickHalf(float x) {
    // Half the height at x: 0.5 at the butt (x = -0.5), 0.3875 in the middle and 0.275 at the tip
    // (x = 0.5).
    return 0.5f - 0.225f * (x + 0.5f);
}

// One slice of the stick between x0 and x1. Both ends take their height from StickHalf, so slices
// that share an x meet without a step.
void StickPiece(ShapeCanvas& canvas, const ArtFrame& f, float x0, float x1, Color c) {
    const Vector2 pts[] = {{x0, -StickHalf(x0)}, {x1, -StickHalf(x1)}, {x1, StickHalf(x1)}, {x0, StickHalf(x0)}};
    canvas.FillConvex(f, pts, c);
}

void DrawStick(ShapeCanvas& canvas, const ArtFrame& f, Color tint) {
    // Each slice starts where the last one ended, covering -0.5 to 0.5 without gaps; moving one
    // boundary means changing both neighbours.
    StickPiece(canvas, f, -0.5f, -0.47f, Multiply(Color::FromBytes(20, 20, 22), tint));   // bumper
    StickPiece(canvas, f, -0.47f, -0.2f, Multiply(Color::FromBytes(58, 30, 18), tint));   // butt
    StickPiece(canvas, f, -0.2f, -0.16f, Multiply(Color::FromBytes(16, 16, 18), tint));   // wrap ring
    StickPiece(canvas, f, -0.16f, 0.47f, Multiply(Color::FromBytes(226, 194, 142), tint));  // shaft
    StickPiece(canvas, f, 0.47f, 0.49f, Multiply(Color::FromBytes(248, 248, 244), tint));   // ferrule
    StickPiece(canvas, f, 0.49f, 0.5f, Multiply(Color::FromBytes(40, 110, 200), tint));     // chalked tip
    // Inlays on the butt.
    for (float x : {-0.42f, -0.34f, -0.26f}) {
        // A diamond 0.04 wide and 0.6 high. The butt's half height is still about 0.45 at the last
        // inlay, so the points stay inside the wood.
        const Vector2 pts[] = {{x - 0.02f, 0}, {x, -0.3f}, {x + 0.02f, 0}, {x, 0.3f}};
        canvas.FillConvex(f, pts, Multiply(Color::FromBytes(214, 182, 120), tint));
    }
}

// Green at the top (no pull) through yellow to red at the bottom (full power).
Color PowerColour(float t) {
    const Color green = Color::FromBytes(56, 200, 80);
    const Color yellow = Color::FromBytes(244, 210, 40);
    const Color red = Color::FromBytes(228, 44, 36);
    // Each half of the range is stretched to a full blend: t = 0.25 is midway from green to
    // yellow, and t = 0.75 midway from yellow to red.
    return t < 0.5f ? Mix(green, yellow, t * 2.0f) : Mix(yellow, red, (t - 0.5f) * 2.0f);
}

void DrawMeterBar(ShapeCanvas& canvas, const ArtFrame& sprite, Color tint) {
    const auto [f, half] = PoolPictureFrame::Of(sprite);
    canvas.FillRoundedRect(f, {-half.x, -half.y}, {half.x, half.y}, half.x, Multiply(Color::FromBytes(26, 26, 30), tint));
    constexpr int kCells = 16;
    // The margin is taken from the width for all four sides, so the border looks even however tall
    // the bar is.
    const float inset = half.x * 0.3f;
    const float top = half.y - inset, bottom = -half.y + inset;
    const float step = (top - bottom) / kCells;
    for (int i = 0; i < kCells; ++i) {
        const float y1 = top - step * static_cast<float>(i);
        // The colour is sampled at the cell's middle, so the 16 cells run from t = 0.03 at the top
        // to 0.97 at the bottom and never quite reach the pure end colours.
        const float t = (static_cast<float>(i) + 0.5f) / kCells;
        // The lowest 12% of each step is left unpainted, which shows the dark backing as a gap
        // between cells.
        canvas.FillRect(f, {-half.x + inset, y1 - step + step * 0.12f}, {half.x - inset, y1}, Multiply(PowerColour(t), tint));
    }
}

void DrawMeterHandle(ShapeCanvas& canvas, const ArtFrame& sprite, Color tint) {
    const auto [f, half] = PoolPictureFrame::Of(sprite);
    canvas.FillRoundedRect(f, {-half.x, -half.y}, {half.x, half.y}, half.y * 0.6f, Multiply(Color::FromBytes(120, 90, 30), tint));
    // A lighter plate inset by 0.06 on each side leaves the darker one beneath showing as a rim.
    canvas.FillRoundedRect(f, {-half.x + 0.06f, -half.y + 0.06f}, {half.x - 0.06f, half.y - 0.06f}, half.y * 0.5f,
                           Multiply(Color::FromBytes(240, 192, 64), tint));
    for (float x : {-0.25f, 0.0f, 0.25f}) {
        // Doubling x turns it into a fraction of the half width, so the grips stand at -0.5, 0 and
        // 0.5 of half.x.
        const Vector2 grip[] = {{x * half.x * 2.0f, -half.y * 0.5f}, {x * half.x * 2.0f, half.y * 0.5f}};
        canvas.StrokeLine(f, grip, 0.06f, Multiply(Color::FromBytes(150, 110, 30), tint));
    }
}

void DrawWheel(ShapeCanvas& canvas, const ArtFrame& sprite, Color tint) {
    const auto [f, half] = PoolPictureFrame::Of(sprite);
    canvas.FillRoundedRect(f, {-half.x, -half.y}, {half.x, half.y}, half.x * 0.6f, Multiply(Color::FromBytes(20, 20, 24), tint));
    // A roller lit in the middle, dark towards its ends.
    constexpr int kBands = 24;
    const float x0 = -half.x * 0.75f, x1 = half.x * 0.75f;
    const float y0 = -half.y + half.x * 0.3f, y1 = half.y - half.x * 0.3f;
    for (int i = 0; i < kBands; ++i) {
        const float a = y0 + (y1 - y0) * static_cast<float>(i) / kBands;
        const float b = y0 + (y1 - y0) * static_cast<float>(i + 1) / kBands;
        // y0 and y1 lie symmetrically about zero, so dividing by the span and doubling maps the
        // band's centre to the -1 to 1 range. The outermost of the 24 bands reach about 0.96.
        const float mid = ((a + b) * 0.5f) / (y1 - y0) * 2.0f;  // -1 … 1
        // The cosine falls off as on a round surface: light is almost 1 at the middle and about
        // 0.47 at the outermost bands.
        const float light = 0.35f + 0.65f * std::cos(mid * 1.45f);
        canvas.FillRect(f, {x0, a}, {x1, b}, Multiply(Shade(Color::FromBytes(120, 122, 132), light), tint));
    }
}

void DrawWheelTile(ShapeCanvas& canvas, const ArtFrame& sprite, Color tint) {
    const auto [f, half] = PoolPictureFrame::Of(sprite);
    constexpr int kRidges = 9;
    for (int i = 0; i < kRidges; ++i) {
        // Ridges sit at the centres of nine equal strips, leaving half a spacing at top and
        // bottom, so tiles stacked end to end keep an even rhythm.
        const float y = -half.y + 2.0f * half.y * (static_cast<float>(i) + 0.5f) / kRidges;
        const Vector2 ridge[] = {{-half.x * 0.9f, y}, {half.x * 0.9f, y}};
        canvas.StrokeLine(f, ridge, 0.035f, Multiply(Color(0.08f, 0.08f, 0.1f, 0.8f), tint));
    }
}

// The spin widget's ball: a cue ball with a cross, and for the open disc a guide ring at
// half the spin point's reach.
void DrawSpinBall(ShapeCanvas& canvas, const ArtFrame& f, bool withGuide, Color tint) {
    canvas.FillCircle(f, {0, 0}, 0.5f, Multiply(kBallWhite, tint));
    canvas.FillRing(f, {0, 0}, 0.5f, 0.46f, Multiply(Color::FromBytes(150, 150, 156), tint));
    const Color line = Multiply(Color::FromBytes(170, 170, 178), tint);
    // The cross stops at 0.46, the inner edge of the rim.
    const Vector2 h[] = {{-0.46f, 0}, {0.46f, 0}};
    const Vector2 v[] = {{0, -0.46f}, {0, 0.46f}};
    canvas.StrokeLine(f, h, 0.012f, line);
    canvas.StrokeLine(f, v, 0.012f, line);
    if (withGuide) {
        canvas.FillRing(f, {0, 0}, 0.25f, 0.242f, line);
    }
}

void DrawGhost(ShapeCanvas& canvas, const ArtFrame& f, bool legal, Color tint) {
    const Color c = legal ? Color::FromBytes(250, 250, 250) : Color::FromBytes(236, 48, 48);
    // The fill is faint so that what lies under the ghost still shows; the ring carries the full
    // colour.
    canvas.FillCircle(f, {0, 0}, 0.5f, Multiply(c.WithAlpha(0.18f), tint));
    canvas.FillRing(f, {0, 0}, 0.5f, 0.42f, Multiply(c, tint));
    if (!legal) {
        // The cross's arms end about 0.35 from the centre, short of the ring's inner edge at 0.42.
        const Vector2 a[] = {{-0.25f, -0.25f}, {0.25f, 0.25f}};
        const Vector2 b[] = {{-0.25f, 0.25f}, {0.25f, -0.25f}};
        canvas.StrokeLine(f, a, 0.08f, Multiply(c, tint));
        canvas.StrokeLine(f, b, 0.08f, Multiply(c, tint));
    }
}

// One ridge of the wheel: a groove in shadow over a lit edge.
void DrawRidge(ShapeCanvas& canvas, const ArtFrame& f, Color tint) {
    canvas.FillRect(f, {-0.5f, 0.0f}, {0.5f, 0.5f}, Multiply(Color::FromBytes(14, 14, 18), tint));
    canvas.FillRect(f, {-0.5f, -0.5f}, {0.5f, 0.0f}, Multiply(Color::FromBytes(196, 198, 210), tint));
}

// These names must match the branches in Draw: one added here alone would be reported as known yet
// not drawn.
constexpr std::array<std::string_view, 11> kNames = {
    "CueStick",       "PowerMeterBar",  "PowerMeterHandle", "PrecisionWheel",       "PrecisionWheelTile",
    "PoolWheelRidge", "PoolSpinDisc",   "PoolSpinButton",   "PoolSpinMarker",       "PoolGhostBall",
    "PoolGhostBallInvalid"};

}  // namespace

bool PoolCuePicture::Knows(std::string_view sprite) {
    return std::find(kNames.begin(), kNames.end(), sprite) != kNames.end();
}

bool PoolCuePicture::Draw(ShapeCanvas& canvas, std::string_view sprite, const ArtFrame& frame, Color tint) {
    if (sprite == "CueStick") {
        DrawStick(canvas, frame, tint);
    } else if (sprite == "PowerMeterBar") {
        DrawMeterBar(canvas, frame, tint);
    } else if (sprite == "PowerMeterHandle") {
        DrawMeterHandle(canvas, frame, tint);
    } else if (sprite == "PrecisionWheel") {
        DrawWheel(canvas, frame, tint);
    } else if (sprite == "PrecisionWheelTile") {
        DrawWheelTile(canvas, frame, tint);
    } else if (sprite == "PoolWheelRidge") {
        DrawRidge(canvas, frame, tint);
    } else if (sprite == "PoolSpinDisc" || sprite == "PoolSpinButton") {
        // The disc and the button share one ball; only the disc gets the guide ring.
        DrawSpinBall(canvas, frame, sprite == "PoolSpinDisc", tint);
    } else if (sprite == "PoolSpinMarker") {
        canvas.FillCircle(frame, {0, 0}, 0.5f, Multiply(Color::FromBytes(250, 250, 250), tint));
        canvas.FillCircle(frame, {0, 0}, 0.38f, Multiply(kSpinRed, tint));
    } else if (sprite == "PoolGhostBall" || sprite == "PoolGhostBallInvalid") {
        DrawGhost(canvas, frame, sprite == "PoolGhostBall", tint);
    } else {
        // An unknown name leaves the canvas untouched, and the false result tells the caller so.
        return false;
    }
    return true;
}

}  // namespace Korvell::Games::Pool
