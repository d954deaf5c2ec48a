/*
 * Paints a few small pictures by name from circles, rings and one polygon; Knows and Draw each
 * spell out the names themselves, so a sprite added to one must be added to the other, because
 * PoolSpriteArt asks Knows first and then returns what Draw answers.
 */
#include "games/pool/view/PoolScreenPicture.h"

#include "engine/view/art/ShapeCanvas.h"

namespace Korvell::Games::Pool {
namespace {

using Engine::Color;
using View::Multiply;

void DrawAvatar(View::ShapeCanvas& canvas, const View::ArtFrame& f, Color tint) {
    canvas.FillCircle(f, {0, 0}, 0.5f, Multiply(Color::FromBytes(64, 84, 120), tint));
    canvas.FillCircle(f, {0, 0.12f}, 0.17f, Multiply(Color::FromBytes(220, 226, 236), tint));
    // The outline runs from the lower left over the neck to the lower right. Its lowest corners
    // lie hypot(0.3, 0.36), about 0.47, from the centre, so they stay inside the badge's radius of
    // 0.5.
    const Engine::Vector2 shoulders[] = {{-0.3f, -0.36f}, {-0.22f, -0.1f}, {0.0f, -0.05f},
                                         {0.22f, -0.1f},  {0.3f, -0.36f}};
    canvas.FillConvex(f, shoulders, Multiply(Color::FromBytes(220, 226, 236), tint));
}

}  // namespace

bool PoolScreenPicture::Knows(std::string_view sprite) {
    return sprite == "PoolDefaultAvatar" || sprite == "PoolSkipLit" || sprite == "PoolSkipUnlit" ||
           sprite == "PoolBallHighlight";
}

bool PoolScreenPicture::Draw(View::ShapeCanvas& canvas, std::string_view sprite, const View::ArtFrame& frame,
                             Color tint) {
    if (sprite == "PoolDefaultAvatar") {
        DrawAvatar(canvas, frame, tint);
        return true;
    }
    if (sprite == "PoolSkipLit") {
        canvas.FillCircle(frame, {0, 0}, 0.5f, tint);
        return true;
    }
    if (sprite == "PoolSkipUnlit") {
        canvas.FillRing(frame, {0, 0}, 0.5f, 0.34f, tint);
        return true;
    }
    if (sprite == "PoolBallHighlight") {
        canvas.FillRing(frame, {0, 0}, 0.5f, 0.4f, tint);
        return true;
    }
    return false;
}

}  // namespace Korvell::Games::Pool
