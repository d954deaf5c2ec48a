#pragma once

// View-internal: shape and text drawing over an SDL renderer. Included by view .cpp files
// only (it brings the SDL headers).

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Korvell::View::detail {

// An affine frame from a shape's local units to target pixels: p = origin + x·ux + y·uy.
struct Frame {
    Engine::Vector2 origin;
    Engine::Vector2 ux{1, 0};
    Engine::Vector2 uy{0, 1};

    Engine::Vector2 Map(Engine::Vector2 local) const {
        return {origin.x + ux.x * local.x + uy.x * local.y, origin.y + ux.y * local.x + uy.y * local.y};
    }
    // The frame of a sub-rectangle centred at `centre` scaled by `scale` (local units).
    Frame Sub(Engine::Vector2 centre, float scale) const {
        return {Map(centre), {ux.x * scale, ux.y * scale}, {uy.x * scale, uy.y * scale}};
    }
    // Target pixels per local unit (the larger axis).
    float PixelsPerUnit() const;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Draws into one SDL renderer, pixels with the origin at the top left. Fonts are opened
// on first use per size and kept; without a font, text is skipped (logged once).
class Painter {
  public:
    Painter(SDL_Renderer* renderer, std::string fontPath);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    void Clear(Engine::Color color);
    // A convex polygon (points in local units of `frame`).
    void FillConvex(const Frame& frame, std::span<const Engine::Vector2> points, Engine::Color color);
    void FillRect(const Frame& frame, Engine::Vector2 min, Engine::Vector2 max, Engine::Color color);
    void FillRoundedRect(const Frame& frame, Engine::Vector2 min, Engine::Vector2 max, float radius,
                         Engine::Color color);
    void FillCircle(const Frame& frame, Engine::Vector2 centre, float radius, Engine::Color color);
    void FillRing(const Frame& frame, Engine::Vector2 centre, float outer, float inner, Engine::Color color);
    // A polyline `width` local units wide.
    void StrokeLine(const Frame& frame, std::span<const Engine::Vector2> points, float width,
                    Engine::Color color, bool closed = false);
    void FillStar(const Frame& frame, Engine::Vector2 centre, float outer, float inner, Engine::Color color);

    // Text inside an axis-aligned pixel rectangle (x, y top left), `pixelSize` high.
    void DrawText(const std::string& text, SDL_FRect box, int pixelSize, bool bold, Engine::Color color,
                  HAlign h, VAlign v);
    bool hasFont() const;

    // Draws a picture through a texture made once per key and pixel size (for big, costly
    // pictures such as the board): `draw` paints it into the texture's own frame. Falls
    // back to drawing directly when the renderer cannot render to textures.
    void DrawCached(const std::string& key, const Frame& frame,
                    const std::function<void(Painter&, const Frame&)>& draw);

    // Call once a frame: cached textures unused for a while are freed.
    void EndFrame();

  private:
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold);
    const CachedText* TextTexture(const std::string& text, int pixelSize, bool bold, SDL_Color color,
                                  int wrap);
    void Triangles(const std::vector<SDL_Vertex>& vertices);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::string boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool fontFailed_ = false;
    std::map<std::string, CachedText> texts_;     // by text, size, weight, colour and wrap width
    std::map<std::string, CachedText> pictures_;  // by picture key and pixel size
    std::uint64_t frame_ = 0;
};

SDL_Color ToSdl(Engine::Color color);
Engine::Color Shade(Engine::Color color, float factor);  // factor < 1 darker, > 1 lighter

}  // namespace Korvell::View::detail
