/*
 * Turns shapes given in a frame's local units into pixel triangles for one SDL renderer, and keeps
 * textures for text and costly pictures. The fills map their points with the frame and hand
 * coloured vertices to Triangles; text gets its texture from TextTexture, which opens fonts
 * through Font. Both texture caches stamp an entry with frame_ on use, and EndFrame advances that
 * counter and frees what has gone stale. The renderer is borrowed: it must still exist when the
 * destructor destroys the textures.
 */
#include "engine/view/detail/Painter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Logger.h"

namespace Korvell::View::detail {
namespace {

using Engine::Vector2;

constexpr float kPi = 3.14159265358979f;

std::uint8_t Byte(float v) {
    // Clamping comes before the cast, so a channel of 1.2 gives 255 instead of wrapping round in 8
    // bits; 0.5 gives 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Vertex Vertex(Vector2 p, SDL_Color c) {
    SDL_Vertex v{};
    v.position = {p.x, p.y};
    v.color = c;
    return v;
}

// The first point is not repeated at the end, so callers close the outline themselves. Two circles
// with the same segment count match index by index, which FillRing relies on.
std::vector<Vector2> CirclePoints(Vector2 centre, float radius, int segments) {
    std::vector<Vector2> out;
    out.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return out;
}

int SegmentsFor(const Frame& frame, float radius) {
    const float px = radius * frame.PixelsPerUnit();
    // A radius of 40 pixels gives 32 segments. The lower bound keeps tiny circles round, the upper
    // one limits the vertices of huge ones.
    return std::clamp(static_cast<int>(px * 0.8f), 12, 96);
}

}  // namespace

SDL_Color ToSdl(Engine::Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

Painter::Painter(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
    // DejaVuSans.ttf → DejaVuSans-Bold.ttf beside it, when there.
    std::filesystem::path p(fontPath_);
    std::filesystem::path bold = p.parent_path() / (p.stem().string() + "-Bold" + p.extension().string());
    std::error_code ec;
    // With the error_code overload a failed lookup does not throw; bold text then uses the regular
    // file.
    boldPath_ = std::filesystem::is_regular_file(bold, ec) ? bold.string() : fontPath_;
    // SDL blends untextured geometry by the renderer's draw mode, so without this a translucent
    // shape would overwrite what lies below it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
    for (auto* cache : {&texts_, &pictures_}) {
        for (auto& [key, entry] : *cache) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

bool Painter::hasFont() const {
    // Fonts are opened lazily, so this is also true before the first one has been tried; it turns
    // false at the first failure.
    return !fontFailed_;
}

// The size is clamped before the lookup, so sizes 2 and 4 share one entry. The cache is asked
// before the failure flag: fonts opened earlier stay usable after a failure, but no new one is
// tried. The pointer belongs to fonts_, so callers must not close it.
TTF_Font* Painter::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    if (fontFailed_) {
        return nullptr;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Engine::Logger::LogError(std::string("View: the font engine did not start: ") + TTF_GetError());
        fontFailed_ = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : fontPath_).c_str(), pixelSize);
    if (font == nullptr) {
        Engine::Logger::LogError("View: cannot open the font " + fontPath_ + " (" + TTF_GetError() +
                                 "); text is not drawn. Set KORVELL_FONT to a TrueType file.");
        fontFailed_ = true;
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

void Painter::Clear(Engine::Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

// Takes a plain list in which each three consecutive vertices make one triangle; nothing is shared
// through indices.
void Painter::Triangles(const std::vector<SDL_Vertex>& vertices) {
    if (vertices.size() >= 3) {
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                           0);
    }
}

void Painter::FillConvex(const Frame& frame, std::span<const Vector2> points, Engine::Color color) {
    if (points.size() < 3 || color.a <= 0.0f) {
        return;
    }
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> v;
    // A fan from the first point needs n - 2 triangles: a rectangle's 4 points give 2 triangles,
    // or 6 vertices. The fan fits the outline only when the polygon is convex.
    v.reserve((points.size() - 2) * 3);
    const Vector2 first = frame.Map(points[0]);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        v.push_back(Vertex(first, c));
        v.push_back(Vertex(frame.Map(points[i]), c));
        v.push_back(Vertex(frame.Map(points[i + 1]), c));
    }
    Triangles(v);
}

void Painter::FillRect(const Frame& frame, Vector2 min, Vector2 max, Engine::Color color) {
    const Vector2 pts[] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    FillConvex(frame, pts, color);
}

void Painter::FillRoundedRect(const Frame& frame, Vector2 min, Vector2 max, float radius,
                              Engine::Color color) {
    // At most half the shorter side, or the corner arcs would cross: a 10 by 4 rectangle asked for
    // radius 3 gets 2.
    radius = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
    if (radius <= 0.0f) {
        FillRect(frame, min, max, color);
        return;
    }
    std::vector<Vector2> pts;
    const Vector2 corners[] = {{max.x - radius, max.y - radius},
                               {min.x + radius, max.y - radius},
                               {min.x + radius, min.y + radius},
                               {max.x - radius, min.y + radius}};
    constexpr int kPerCorner = 6;
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= kPerCorner; ++i) {
            // Corner c covers the quarter turn that starts at c * 90 degrees, so `corners` must
            // stay in that order. For c = 1, i = 3 the angle is 135 degrees. The straight sides
            // come from joining one corner's last point to the next one's first.
            const float a = (static_cast<float>(c) + static_cast<float>(i) / kPerCorner) * kPi * 0.5f;
            pts.push_back({corners[c].x + radius * std::cos(a), corners[c].y + radius * std::sin(a)});
        }
    }
    FillConvex(frame, pts, color);
}

void Painter::FillCircle(const Frame& frame, Vector2 centre, float radius, Engine::Color color) {
    const auto pts = CirclePoints(centre, radius, SegmentsFor(frame, radius));
    FillConvex(frame, pts, color);
}

void Painter::FillRing(const Frame& frame, Vector2 centre, float outer, float inner, Engine::Color color) {
    // One count, taken from the larger circle, serves both, so a[i] and b[i] lie at the same
    // angle.
    const int n = SegmentsFor(frame, outer);
    const auto a = CirclePoints(centre, outer, n);
    const auto b = CirclePoints(centre, inner, n);
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> v;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t j = (i + 1) % a.size();
        // The strip between steps i and j is two triangles that share the edge from a[j] to b[i];
        // j wraps to 0 to close the ring.
        for (Vector2 p : {a[i], a[j], b[i], b[i], a[j], b[j]}) {
            v.push_back(Vertex(frame.Map(p), c));
        }
    }
    Triangles(v);
}

void Painter::StrokeLine(const Frame& frame, std::span<const Vector2> points, float width,
                         Engine::Color color, bool closed) {
    const std::size_t n = points.size();
    if (n < 2) {
        return;
    }
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> v;
    // A closed line has one more segment, from the last point back to the first through the modulo
    // below.
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vector2 p = points[i];
        const Vector2 q = points[(i + 1) % n];
        const float dx = q.x - p.x;
        const float dy = q.y - p.y;
        const float len = std::hypot(dx, dy);
        // Two equal points have no direction, and the division below would be by zero.
        if (len <= 0.0f) {
            continue;
        }
        // The segment's normal, half the width long: from (0,0) to (4,0) with width 2 it is (0,1),
        // so the rectangle spans y from -1 to 1.
        const Vector2 off{-dy / len * width * 0.5f, dx / len * width * 0.5f};
        const Vector2 a{p.x + off.x, p.y + off.y}, b{q.x + off.x, q.y + off.y};
        const Vector2 d{q.x - off.x, q.y - off.y}, e{p.x - off.x, p.y - off.y};
        for (Vector2 s : {a, b, d, a, d, e}) {
            v.push_back(Vertex(frame.Map(s), c));
        }
    }
    Triangles(v);
}

void Painter::FillStar(const Frame& frame, Vector2 centre, float outer, float inner, Engine::Color color) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts at the tip pointing up the local y axis and steps by 36 degrees; even steps are
        // the outer tips, odd ones the notches.
        const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    // Star = centre fan over the outline (not convex, but a fan from the centre is exact).
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> v;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        v.push_back(Vertex(frame.Map(centre), c));
        v.push_back(Vertex(frame.Map(pts[i]), c));
        v.push_back(Vertex(frame.Map(pts[(i + 1) % pts.size()]), c));
    }
    Triangles(v);
}

void Painter::FillText(const Frame& frame, Vector2 centre, float height, std::string_view text,
                       Engine::Color color, bool bold) {
    const float unitX = std::hypot(frame.ux.x, frame.ux.y);
    const float unitY = std::hypot(frame.uy.x, frame.uy.y);
    const float lineHeight = height * unitY;  // target pixels
    if (text.empty() || color.a <= 0.0f || unitX <= 0.0f || lineHeight < 1.0f) {
        return;
    }
    // A font's line is about 1.17 of its pixel size; the texture is then scaled onto the
    // frame exactly, so the size only sets the sharpness.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(lineHeight / 1.17f)), 4, 400);
    const SDL_Color c = ToSdl(color);
    // The wide wrap limit is there to keep a label on one line.
    const CachedText* cached = TextTexture(std::string(text), pixelSize, bold, c, 4096);
    if (cached == nullptr || cached->h <= 0) {
        return;
    }
    const float scale = lineHeight / static_cast<float>(cached->h);  // target pixels per texture pixel
    // Back from target pixels to local units: a texture 100 wide at scale 0.5 covers 50 pixels,
    // and with 200 pixels per local x unit halfW is 0.125.
    const float halfW = static_cast<float>(cached->w) * scale / unitX * 0.5f;
    const float halfH = height * 0.5f;
    const SDL_Color white{255, 255, 255, 255};
    auto vertex = [&](Vector2 local, float u, float v) {
        SDL_Vertex out = Vertex(frame.Map({centre.x + local.x, centre.y + local.y}), white);
        out.tex_coord = {u, v};
        return out;
    };
    // Texture rows run downwards while local y runs up, so v = 0 goes with +halfH.
    const SDL_Vertex quad[] = {vertex({-halfW, halfH}, 0, 0), vertex({halfW, halfH}, 1, 0),
                               vertex({halfW, -halfH}, 1, 1), vertex({-halfW, halfH}, 0, 0),
                               vertex({halfW, -halfH}, 1, 1), vertex({-halfW, -halfH}, 0, 1)};
    SDL_RenderGeometry(renderer_, cached->texture, quad, 6, nullptr, 0);
}

void Painter::DrawText(const std::string& text, SDL_FRect box, int pixelSize, bool bold, Engine::Color color,
                       HAlign h, VAlign va) {
    if (text.empty() || color.a <= 0.0f) {
        return;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (font == nullptr) {
        return;
    }
    const SDL_Color c = ToSdl(color);
    // The box width is the wrap width. The floor of 1 matters because TextTexture casts it to
    // unsigned, where a negative width would become huge.
    const CachedText* cached = TextTexture(text, pixelSize, bold, c, static_cast<int>(std::max(1.0f, box.w)));
    if (cached == nullptr) {
        return;
    }
    const auto w = static_cast<float>(cached->w);
    const auto ht = static_cast<float>(cached->h);
    float x = box.x;
    float y = box.y;
    // The offsets use the wrapped text's real size, so text larger than the box sticks out evenly
    // when centred. A text 40 wide in a box 100 wide starts 30 in.
    if (h == HAlign::Center) {
        x = box.x + (box.w - w) * 0.5f;
    } else if (h == HAlign::Right) {
        x = box.x + box.w - w;
    }
    if (va == VAlign::Middle) {
        y = box.y + (box.h - ht) * 0.5f;
    } else if (va == VAlign::Bottom) {
        y = box.y + box.h - ht;
    }
    const SDL_FRect dst{x, y, w, ht};
    SDL_RenderCopyF(renderer_, cached->texture, nullptr, &dst);
}

const Painter::CachedText* Painter::TextTexture(const std::string& text, int pixelSize, bool bold,
                                                SDL_Color c, int wrap) {
    std::string key = text;
    // The zero byte ends the text part. Without it, text "a1" at size 2 and text "a" at size 12
    // would both begin their key with "a12".
    key += '\0';
    key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(c.r) + "," + std::to_string(c.g) +
           "," + std::to_string(c.b) + "," + std::to_string(c.a) + "/" + std::to_string(wrap);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (font == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, static_cast<Uint32>(wrap));
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    CachedText entry{texture, surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureAlphaMod(texture, c.a);
    // Map nodes do not move, so the returned pointer survives later insertions, until EndFrame
    // drops the entry. Failures above are not stored, so the next call tries again.
    return &texts_.emplace(std::move(key), entry).first->second;
}

void Painter::DrawCached(const std::string& key, const Frame& frame,
                         const std::function<void(ShapeCanvas&, const Frame&)>& draw) {
    // The size comes from the lengths of the frame's axes, so turning a picture reuses its texture
    // while scaling it makes another.
    const int w = static_cast<int>(std::lround(std::hypot(frame.ux.x, frame.ux.y)));
    const int h = static_cast<int>(std::lround(std::hypot(frame.uy.x, frame.uy.y)));
    if (w < 2 || h < 2 || w > 4096 || h > 4096) {
        draw(*this, frame);
        return;
    }
    const std::string sized = key + "@" + std::to_string(w) + "x" + std::to_string(h);
    auto it = pictures_.find(sized);
    if (it == pictures_.end()) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (texture == nullptr) {
            draw(*this, frame);
            return;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // The target may already be a texture, as when a cached picture draws another one, so it
        // is put back afterwards instead of resetting to the window.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        if (SDL_SetRenderTarget(renderer_, texture) != 0) {
            SDL_DestroyTexture(texture);
            draw(*this, frame);
            return;
        }
        // Starts fully transparent, so places the picture leaves empty show what is behind it.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        const float fw = static_cast<float>(w);
        const float fh = static_cast<float>(h);
        // This frame fits the local square to the texture: its origin is the centre, and the
        // negative y axis takes local y = 0.5 to row 0. Whatever a picture draws outside the
        // square is cut off here.
        draw(*this, Frame{{fw * 0.5f, fh * 0.5f}, {fw, 0}, {0, -fh}});
        SDL_SetRenderTarget(renderer_, previous);
        it = pictures_.emplace(sized, CachedText{texture, w, h, frame_}).first;
    }
    it->second.lastUsed = frame_;
    // The texture's corners onto the frame's (any rotation or mirroring).
    const SDL_Color white{255, 255, 255, 255};
    auto vertex = [&](Vector2 local, float u, float v) {
        SDL_Vertex out = Vertex(frame.Map(local), white);
        out.tex_coord = {u, v};
        return out;
    };
    const SDL_Vertex quad[] = {vertex({-0.5f, 0.5f}, 0, 0), vertex({0.5f, 0.5f}, 1, 0),
                               vertex({0.5f, -0.5f}, 1, 1), vertex({-0.5f, 0.5f}, 0, 0),
                               vertex({0.5f, -0.5f}, 1, 1), vertex({-0.5f, -0.5f}, 0, 1)};
    SDL_RenderGeometry(renderer_, it->second.texture, quad, 6, nullptr, 0);
}

void Painter::EndFrame() {
    ++frame_;
    constexpr std::uint64_t kKeepFrames = 120;  // a changing clock or counter frees its old texts
    for (auto* cache : {&texts_, &pictures_}) {
        for (auto it = cache->begin(); it != cache->end();) {
            // An entry last used in frame 10 is kept up to frame 130 and freed when the counter
            // reaches 131.
            if (frame_ - it->second.lastUsed > kKeepFrames) {
                SDL_DestroyTexture(it->second.texture);
                it = cache->erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace Korvell::View::detail
