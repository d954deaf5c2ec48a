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
#include "engine/view/art/ShapeCanvas.h"

namespace Korvell::View::detail {

using Frame = ArtFrame;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Draws into one SDL renderer, pixels with the origin at the top left. Fonts are opened
// on first use per size and kept; without a font, text is skipped (logged once).
class Painter : public ShapeCanvas {
  public:
    Painter(SDL_Renderer* renderer, std::string fontPath);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    void Clear(Engine::Color color);
    void FillConvex(const Frame& frame, std::span<const Engine::Vector2> points, Engine::Color color) override;
    void FillRect(const Frame& frame, Engine::Vector2 min, Engine::Vector2 max, Engine::Color color) override;
    void FillRoundedRect(const Frame& frame, Engine::Vector2 min, Engine::Vector2 max, float radius,
                         Engine::Color color) override;
    void FillCircle(const Frame& frame, Engine::Vector2 centre, float radius, Engine::Color color) override;
    void FillRing(const Frame& frame, Engine::Vector2 centre, float outer, float inner,
                  Engine::Color color) override;
    void StrokeLine(const Frame& frame, std::span<const Engine::Vector2> points, float width,
                    Engine::Color color, bool closed = false) override;
    void FillStar(const Frame& frame, Engine::Vector2 centre, float outer, float inner,
                  Engine::Color color) override;
    void FillText(const Frame& frame, Engine::Vector2 centre, float height, std::string_view text,
                  Engine::Color color, bool bold = true) override;

    // Text inside an axis-aligned pixel rectangle (x, y top left), `pixelSize` high.
    void DrawText(const std::string& text, SDL_FRect box, int pixelSize, bool bold, Engine::Color color,
                  HAlign h, VAlign v);
    bool hasFont() const;

    // Paints into a texture kept per key and pixel size; falls back to drawing directly
    // when the renderer cannot render to textures.
    void DrawCached(const std::string& key, const Frame& frame,
                    const std::function<void(ShapeCanvas&, const Frame&)>& draw) override;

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

}  // namespace Korvell::View::detail
