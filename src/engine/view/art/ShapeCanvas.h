#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/view/art/ArtFrame.h"

namespace Korvell::View {

// The shapes a picture is drawn from, in the local units of a frame. The view implements
// it over its renderer; a game's art draws through it and never sees the drawing library.
// Main thread, during a frame's render.
class ShapeCanvas {
  public:
    virtual ~ShapeCanvas() = default;

    // A convex polygon.
    virtual void FillConvex(const ArtFrame& frame, std::span<const Engine::Vector2> points,
                            Engine::Color color) = 0;
    virtual void FillRect(const ArtFrame& frame, Engine::Vector2 min, Engine::Vector2 max,
                          Engine::Color color) = 0;
    virtual void FillRoundedRect(const ArtFrame& frame, Engine::Vector2 min, Engine::Vector2 max, float radius,
                                 Engine::Color color) = 0;
    virtual void FillCircle(const ArtFrame& frame, Engine::Vector2 centre, float radius,
                            Engine::Color color) = 0;
    virtual void FillRing(const ArtFrame& frame, Engine::Vector2 centre, float outer, float inner,
                          Engine::Color color) = 0;
    // A polyline `width` local units wide.
    virtual void StrokeLine(const ArtFrame& frame, std::span<const Engine::Vector2> points, float width,
                            Engine::Color color, bool closed = false) = 0;
    virtual void FillStar(const ArtFrame& frame, Engine::Vector2 centre, float outer, float inner,
                          Engine::Color color) = 0;
    // One line of text centred on `centre`, its line `height` local units high, turned and
    // scaled with the frame (labels on pictures: a ball's number). Without a font nothing
    // is drawn.
    virtual void FillText(const ArtFrame& frame, Engine::Vector2 centre, float height, std::string_view text,
                          Engine::Color color, bool bold = true) = 0;

    // Draws a costly picture (hundreds of shapes) through a texture made once per key and
    // pixel size: `draw` paints it into the frame it is given. The key must name
    // everything the picture depends on (its name, theme, tint).
    virtual void DrawCached(const std::string& key, const ArtFrame& frame,
                            const std::function<void(ShapeCanvas&, const ArtFrame&)>& draw) = 0;
};

// Colour arithmetic the pictures share.
Engine::Color Multiply(Engine::Color a, Engine::Color b);
Engine::Color Shade(Engine::Color color, float factor);  // factor < 1 darker, > 1 lighter
// The colour's 8-bit channels as "r,g,b,a" (cache keys of tinted pictures).
std::string ByteText(Engine::Color color);

}  // namespace Korvell::View
