/*
 * Draws the table and the rack channel from PoolTableLayout's boxes and points, so the pictures
 * follow the layout. The size functions measure the cushions and the channel walls, and the two
 * Draw functions divide the frame by those same sizes, which makes one unit one world unit from
 * the sprite's centre. The shapes therefore match the layout only on a sprite of exactly that
 * size, as PoolTableView creates it. Painting runs from back to front, with the pockets last.
 */
#include "games/pool/view/PoolTablePicture.h"

#include <algorithm>
#include <cmath>

#include "engine/view/art/ShapeCanvas.h"
#include "games/pool/scene/PoolTableLayout.h"
#include "games/pool/view/PoolPictureFrame.h"

namespace Korvell::Games::Pool {
namespace {

using Engine::Color;
using Engine::Vector2;
using Layout = PoolTableLayout;
using View::ArtFrame;
using View::Multiply;
using View::ShapeCanvas;

constexpr Color kWood = Color::FromBytes(96, 54, 28);
constexpr Color kWoodLight = Color::FromBytes(124, 72, 38);
constexpr Color kCushion = Color::FromBytes(18, 96, 52);
constexpr Color kCushionNose = Color::FromBytes(44, 150, 86);
constexpr Color kHole = Color::FromBytes(8, 8, 10);
constexpr Color kLiner = Color::FromBytes(44, 42, 46);
constexpr Color kSight = Color::FromBytes(236, 226, 198);
constexpr Color kMark = Color(1, 1, 1, 0.38f);
constexpr float kChamfer = 0.28f;   // how far a cushion's nose is cut back at a mouth
constexpr float kPocketRadius = 0.6f;

struct Span {
    float x0, x1, z0, z1;
};

Span SpanOf(const Layout::Box& b) {
    return {b.center.x - b.halfExtents.x, b.center.x + b.halfExtents.x, b.center.z - b.halfExtents.z,
            b.center.z + b.halfExtents.z};
}

// The outer edge of the cushions.
Vector2 CushionOuter() {
    // Starting from the bed's half sizes keeps the result from being smaller than the bed.
    // Absolute values let rails on the negative side count too, so the farthest edge on either
    // side sets both.
    Vector2 outer{Layout::kHalfLength, Layout::kHalfWidth};
    for (const auto& rail : Layout::Rails()) {
        const Span s = SpanOf(rail);
        outer.x = std::max({outer.x, std::abs(s.x0), std::abs(s.x1)});
        outer.y = std::max({outer.y, std::abs(s.z0), std::abs(s.z1)});
    }
    return outer;
}

// A cushion as a quad whose edge facing the bed is cut back at both ends.
void DrawCushion(ShapeCanvas& canvas, const ArtFrame& f, const Layout::Box& rail, Color tint) {
    const Span s = SpanOf(rail);
    // The longer horizontal side gives the rail's direction; the sign of its centre then tells
    // which of its edges faces the bed.
    const bool alongX = rail.halfExtents.x > rail.halfExtents.z;
    Vector2 quad[4];
    Vector2 nose[2];
    if (alongX) {
        const bool top = rail.center.z > 0;
        const float inner = top ? s.z0 : s.z1, outer = top ? s.z1 : s.z0;
        // The corners go round the outline: both outer ends, then the nose from the far end back.
        // A rail from x 1 to 5 gets a nose from 1.28 to 4.72, and a rail must be longer than 0.56
        // or the nose ends would cross.
        quad[0] = {s.x0, outer};
        quad[1] = {s.x1, outer};
        quad[2] = {s.x1 - kChamfer, inner};
        quad[3] = {s.x0 + kChamfer, inner};
        nose[0] = quad[3];
        nose[1] = quad[2];
    } else {
        const bool right = rail.center.x > 0;
        const float inner = right ? s.x0 : s.x1, outer = right ? s.x1 : s.x0;
        quad[0] = {outer, s.z0};
        quad[1] = {outer, s.z1};
        quad[2] = {inner, s.z1 - kChamfer};
        quad[3] = {inner, s.z0 + kChamfer};
        nose[0] = quad[3];
        nose[1] = quad[2];
    }
    canvas.FillConvex(f, quad, Multiply(kCushion, tint));
    canvas.StrokeLine(f, nose, 0.06f, Multiply(kCushionNose, tint));
}

void Diamond(ShapeCanvas& canvas, const ArtFrame& f, Vector2 at, Color tint) {
    constexpr float r = 0.09f;
    const Vector2 pts[] = {{at.x + r, at.y}, {at.x, at.y + r}, {at.x - r, at.y}, {at.x, at.y - r}};
    canvas.FillConvex(f, pts, Multiply(kSight, tint));
}

}  // namespace

Vector2 PoolTablePicture::TableSize() {
    const Vector2 outer = CushionOuter();
    // The frame width counts on both sides: cushions reaching 5 from the centre give a length of 2
    // * (5 + 0.5) = 11.
    return {2.0f * (outer.x + kFrameWidth), 2.0f * (outer.y + kFrameWidth)};
}

Vector2 PoolTablePicture::ChannelCentre() {
    // The seeds lie far outside any table, so the first wall replaces all four. The y of the
    // result is a world z.
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (const auto& wall : Layout::ChannelWalls()) {
        const Span s = SpanOf(wall);
        x0 = std::min(x0, s.x0);
        x1 = std::max(x1, s.x1);
        z0 = std::min(z0, s.z0);
        z1 = std::max(z1, s.z1);
    }
    return {(x0 + x1) * 0.5f, (z0 + z1) * 0.5f};
}

Vector2 PoolTablePicture::ChannelSize() {
    // The same bounds as in ChannelCentre. The two loops must stay alike, or the sprite's size and
    // position no longer belong together.
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (const auto& wall : Layout::ChannelWalls()) {
        const Span s = SpanOf(wall);
        x0 = std::min(x0, s.x0);
        x1 = std::max(x1, s.x1);
        z0 = std::min(z0, s.z0);
        z1 = std::max(z1, s.z1);
    }
    return {x1 - x0, z1 - z0};
}

void PoolTablePicture::DrawTable(ShapeCanvas& canvas, const ArtFrame& frame, Color tint) {
    const Vector2 size = TableSize();
    const ArtFrame f = PoolPictureFrame::InUnits(frame, size);  // world units from the centre
    const Vector2 half{size.x * 0.5f, size.y * 0.5f};
    const Vector2 outer = CushionOuter();
    const float L = Layout::kHalfLength, W = Layout::kHalfWidth;

    // The frame and the cloth under the cushions.
    canvas.FillRoundedRect(f, {-half.x, -half.y}, {half.x, half.y}, 0.45f, Multiply(kWood, tint));
    canvas.FillRoundedRect(f, {-half.x + 0.08f, -half.y + 0.08f}, {half.x - 0.08f, half.y - 0.08f}, 0.38f,
                           Multiply(kWoodLight, tint));
    // The cushion colour goes out to the cushions' outer edge and the cloth then covers the bed,
    // so a gap between two rails beyond the bed shows cushion colour, not wood.
    canvas.FillRect(f, {-outer.x, -outer.y}, {outer.x, outer.y}, Multiply(kCushion, tint));
    canvas.FillRect(f, {-L, -W}, {L, W}, Multiply(kCloth, tint));

    // Sights on the frame: three per half of a long rail, three on each short rail.
    const float sightZ = outer.y + kFrameWidth * 0.5f;
    const float sightX = outer.x + kFrameWidth * 0.5f;
    for (int i = 1; i <= 7; ++i) {
        if (i == 4) {
            continue;  // the side pocket
        }
        // Eighths of the bed's length: i = 1, 2, 3 give -0.75 L, -0.5 L and -0.25 L, i = 4 would
        // land on 0, and 5 to 7 mirror the first three.
        const float x = -L + 2.0f * L * static_cast<float>(i) / 8.0f;
        Diamond(canvas, f, {x, sightZ}, tint);
        Diamond(canvas, f, {x, -sightZ}, tint);
    }
    for (int i = 1; i <= 3; ++i) {
        const float z = -W + 2.0f * W * static_cast<float>(i) / 4.0f;
        Diamond(canvas, f, {sightX, z}, tint);
        Diamond(canvas, f, {-sightX, z}, tint);
    }

    // Markings: the head string through the head spot, and the three spots.
    const Vector2 head{Layout::HeadSpot().x, Layout::HeadSpot().z};
    const Vector2 foot{Layout::FootSpot().x, Layout::FootSpot().z};
    const Vector2 string[] = {{head.x, -W}, {head.x, W}};
    canvas.StrokeLine(f, string, 0.04f, Multiply(kMark, tint));
    for (Vector2 spot : {head, Vector2{0, 0}, foot}) {
        canvas.FillCircle(f, spot, 0.08f, Multiply(kMark, tint));
    }

    for (const auto& rail : Layout::Rails()) {
        DrawCushion(canvas, f, rail, tint);
    }
    // Pockets: a dark liner over the frame round each hole.
    for (const auto& pocket : Layout::Pockets()) {
        const Vector2 at{pocket.mouth.x, pocket.mouth.z};
        // Drawn after the cushions so that the holes cover the rail ends. The liner's radius is
        // 0.68 under a hole of 0.6, so 0.08 of it shows as a ring.
        canvas.FillCircle(f, at, kPocketRadius + 0.08f, Multiply(kLiner, tint));
        canvas.FillCircle(f, at, kPocketRadius, Multiply(kHole, tint));
    }
}

void PoolTablePicture::DrawChannel(ShapeCanvas& canvas, const ArtFrame& frame, Color tint) {
    const Vector2 size = ChannelSize();
    // World units again, but measured from the channel's own middle, so layout positions would
    // need ChannelCentre subtracted first.
    const ArtFrame f = PoolPictureFrame::InUnits(frame, size);
    const Vector2 half{size.x * 0.5f, size.y * 0.5f};
    canvas.FillRoundedRect(f, {-half.x, -half.y}, {half.x, half.y}, 0.25f, Multiply(kWood, tint));
    // The trough between the side walls (0.2 thick), closed at both ends.
    canvas.FillRoundedRect(f, {-half.x + 0.2f, -half.y + 0.2f}, {half.x - 0.2f, half.y - 0.2f}, 0.2f,
                           Multiply(Color::FromBytes(34, 26, 20), tint));
}

}  // namespace Korvell::Games::Pool
