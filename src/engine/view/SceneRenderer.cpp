/*
 * Draws one frame of the engine's state through a Painter: first the world's sprites and lines,
 * then the UI on top. Render prepares the painter and runs both passes between Clear and EndFrame.
 * DrawWorld sorts its items and sends their world positions through WorldMapping, while DrawUI
 * takes graphics already ordered by UIRaycaster and maps their screen rectangles with a
 * PointerMapper. Both passes look up pictures in the current game art before the generic shapes
 * and fall back to plain rectangles for sprites that neither can draw.
 */
#include "engine/view/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/view/PointerMapper.h"
#include "engine/view/detail/Painter.h"
#include "engine/view/art/GameArt.h"
#include "engine/view/art/ShapeCanvas.h"
#include "engine/view/art/SpriteArt.h"
#include "engine/view/detail/BasicShapes.h"

namespace Korvell::View {
namespace {

using detail::Frame;
using detail::BasicShapes;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// A sprite's picture: the game's art first, then the generic shapes.
bool DrawSprite(detail::Painter& painter, std::string_view sprite, const Frame& frame, Color tint) {
    // There may be no current art; the generic shapes are tried when it is absent or its Draw
    // returns false.
    const SpriteArt* art = GameArt::Current();
    return (art != nullptr && art->Draw(painter, sprite, frame, tint)) ||
           BasicShapes::Draw(painter, sprite, frame, tint);
}

bool KnowsSprite(std::string_view sprite) {
    // Asks the same two sources as DrawSprite, so DrawUI can choose between a picture and a
    // rounded panel before it draws anything.
    const SpriteArt* art = GameArt::Current();
    return (art != nullptr && art->Knows(sprite)) || BasicShapes::IsKnown(sprite);
}

// World → view pixels through the main camera (or the fallback one).
class WorldMapping {
  public:
    // Looks up the screen size and main camera once; DrawWorld builds a new mapping for each
    // frame, so a changed camera or size is picked up on the next one.
    WorldMapping(int width, int height, float fallbackSize)
        : mapper_(PointerMapper::ForCurrentScreen(width, height)),
          camera_(Engine::Camera::main()),
          fallbackSize_(fallbackSize) {}

    Vector2 operator()(Vector3 world) const {
        const Engine::Screen& screen = Engine::Platform::screen();
        Vector2 s;
        if (camera_ != nullptr) {
            const Vector3 p = camera_->WorldToScreenPoint(world);
            s = {p.x, p.y};
        } else {
            const float w = static_cast<float>(std::max(screen.width(), 1));
            const float h = static_cast<float>(std::max(screen.height(), 1));
            const float half = fallbackSize_;
            // fallbackSize_ is half the visible height in world units, with the world origin at
            // the screen's centre. With size 5 on a 1000×500 screen, world (10, 5) lands on (1000,
            // 500), the top right corner.
            s = {(world.x / (half * w / h) + 1.0f) * 0.5f * w, (world.y / half + 1.0f) * 0.5f * h};
        }
        return mapper_.ScreenToView(s);
    }
    const PointerMapper& mapper() const { return mapper_; }

  private:
    PointerMapper mapper_;
    const Engine::Camera* camera_;
    float fallbackSize_;
};

// Blends every channel, alpha included, without clamping t; the caller keeps it between 0 and 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The view rectangle of a screen rectangle (screen y up → view y down).
SDL_FRect ViewRect(const PointerMapper& m, const Engine::Rect& r) {
    // The top edge is the screen's yMax because y flips; using yMin would give a negative height.
    // At equal sizes on a screen 1000 high, y from 200 to 300 becomes top 700 and height 100.
    const Vector2 topLeft = m.ScreenToView({r.xMin(), r.yMax()});
    const Vector2 bottomRight = m.ScreenToView({r.xMax(), r.yMin()});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

// A frame whose local square [-0.5, 0.5]² (y up) is the rectangle.
Frame RectFrame(const SDL_FRect& r) {
    // The y axis is negative so that local up points to the top of the view, where y grows
    // downwards.
    return {{r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w, 0}, {0, -r.h}};
}

detail::HAlign HAlignOf(Engine::TextAnchor a) {
    switch (a) {
        case Engine::TextAnchor::UpperLeft:
        case Engine::TextAnchor::MiddleLeft:
        case Engine::TextAnchor::LowerLeft:
            return detail::HAlign::Left;
        case Engine::TextAnchor::UpperRight:
        case Engine::TextAnchor::MiddleRight:
        case Engine::TextAnchor::LowerRight:
            return detail::HAlign::Right;
        default:
            return detail::HAlign::Center;
    }
}

detail::VAlign VAlignOf(Engine::TextAnchor a) {
    switch (a) {
        case Engine::TextAnchor::UpperLeft:
        case Engine::TextAnchor::UpperCenter:
        case Engine::TextAnchor::UpperRight:
            return detail::VAlign::Top;
        case Engine::TextAnchor::LowerLeft:
        case Engine::TextAnchor::LowerCenter:
        case Engine::TextAnchor::LowerRight:
            return detail::VAlign::Bottom;
        default:
            return detail::VAlign::Middle;
    }
}

// A focused text field's text is drawn with a caret after it.
bool ShowsCaret(const Engine::Text& text) {
    // Looks at the direct parent only, and the field must name this very text, so another label
    // under the same field, such as a placeholder, gets no caret.
    const Engine::GameObject* parent = text.gameObject().parent();
    const Engine::InputField* field = parent != nullptr ? parent->GetComponent<Engine::InputField>() : nullptr;
    return field != nullptr && field->textComponent == &text && field->isFocused();
}

// A button's look: dimmed while not interactable, darker while pressed.
Color ButtonTint(const Engine::Graphic& g, const Engine::Rect& screenRect) {
    // Both are looked up on the graphic's own object, so a label on a child object is not tinted
    // along with its button.
    const Engine::Button* button = g.gameObject().GetComponent<Engine::Button>();
    const Engine::Toggle* toggle = g.gameObject().GetComponent<Engine::Toggle>();
    const bool interactable =
        (button == nullptr || button->interactable) && (toggle == nullptr || toggle->interactable);
    // A switched-off button component is only a picture.
    if ((button == nullptr || !button->enabled()) && (toggle == nullptr || !toggle->enabled())) {
        return Color::white();
    }
    if (!interactable) {
        return {0.62f, 0.62f, 0.62f, 0.85f};
    }
    // Read afresh for each graphic drawn, so dragging the pointer off the rectangle brings back
    // the normal look while the button is still held.
    if (Engine::Input::GetMouseButton(0) && screenRect.Contains(Engine::Input::mousePosition())) {
        return {0.8f, 0.8f, 0.8f, 1.0f};
    }
    return Color::white();
}

}  // namespace

// Only the path is kept here; the painter needs a renderer and is made by the first Render that
// has one.
SceneRenderer::SceneRenderer(std::string fontPath) : fontPath_(std::move(fontPath)) {}
// Defaulted in this file, where Painter.h is included, so that destroying painter_ sees the
// complete type.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Render(SDL_Renderer* renderer, int width, int height) {
    if (renderer == nullptr || width <= 0 || height <= 0) {
        return;
    }
    // The painter is tied to the renderer it was made with, so a different renderer gets a new
    // painter; otherwise it is reused from frame to frame.
    if (renderer != renderer_ || !painter_) {
        painter_ = std::make_unique<detail::Painter>(renderer, fontPath_);
        renderer_ = renderer;
    }
    painter_->Clear(background);
    // One failing element must not lose the frame (nor escape into the frame loop).
    try {
        // An exception drops the rest of this pass only: the UI has its own try block and is still
        // drawn, and EndFrame is still reached.
        DrawWorld(width, height);
    } catch (const std::exception& e) {
        Engine::Logger::LogError(std::string("View: drawing the world failed: ") + e.what());
    }
    try {
        DrawUI(width, height);
    } catch (const std::exception& e) {
        Engine::Logger::LogError(std::string("View: drawing the UI failed: ") + e.what());
    }
    painter_->EndFrame();
}

void SceneRenderer::DrawWorld(int width, int height) {
    const WorldMapping map(width, height, fallbackOrthographicSize);
    // One drawable of either kind, so that sprites and lines can be sorted together; exactly one
    // of the two pointers is set.
    struct Item {
        int layer;
        int order;
        std::size_t seq;
        const Engine::SpriteRenderer* sprite;
        const Engine::LineRenderer* line;
    };
    std::vector<Item> items;
    std::size_t seq = 0;
    for (const Engine::SpriteRenderer* s :
         Engine::SceneManager::FindObjectsOfType<Engine::SpriteRenderer>()) {
        if (s->isActiveAndEnabled()) {
            items.push_back({GameArt::LayerRank(s->sortingLayerName), s->sortingOrder, seq++, s, nullptr});
        }
    }
    for (const Engine::LineRenderer* l : Engine::SceneManager::FindObjectsOfType<Engine::LineRenderer>()) {
        if (l->isActiveAndEnabled()) {
            // Lines are ranked as if on the "Default" layer, so among that layer's sprites only
            // sortingOrder places them.
            items.push_back({GameArt::LayerRank("Default"), l->sortingOrder, seq++, nullptr, l});
        }
    }
    // The layer decides first, then the order within it. Ties keep the order of collection, so
    // with equal keys a line is drawn over a sprite, because sprites were collected first.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });

    for (const Item& item : items) {
        if (item.sprite != nullptr) {
            const Engine::SpriteRenderer& s = *item.sprite;
            const Engine::Transform& t = s.transform();
            const Vector3 scale = t.lossyScale();
            // A size of zero or less counts as one unit. Flipping negates the extent: size 2,
            // scale 1.5 and flipX give -3, so the frame's x axis points the other way and the
            // picture is mirrored.
            const float w = (s.size.x > 0 ? s.size.x : 1.0f) * scale.x * (s.flipX ? -1.0f : 1.0f);
            const float h = (s.size.y > 0 ? s.size.y : 1.0f) * scale.y * (s.flipY ? -1.0f : 1.0f);
            const Vector3 p = t.position();
            const Vector2 o = map(p);
            // Mapping the ends of both axes, rather than scaling by a factor, carries the object's
            // rotation and the camera's zoom into the frame.
            const Vector2 right = map(p + t.right() * w);
            const Vector2 up = map(p + t.up() * h);
            const Frame frame{o, {right.x - o.x, right.y - o.y}, {up.x - o.x, up.y - o.y}};
            if (!DrawSprite(*painter_, s.sprite, frame, s.color)) {
                // A sprite that nothing can draw still shows, as a rectangle of its size in its
                // own colour.
                painter_->FillRect(frame, {-0.5f, -0.5f}, {0.5f, 0.5f}, s.color);
            }
            continue;
        }
        const Engine::LineRenderer& l = *item.line;
        const std::size_t n = l.positions.size();
        // A single point makes no segment.
        if (n < 2) {
            continue;
        }
        std::vector<Vector2> points;
        for (const Vector3& q : l.positions) {
            // Positions are local to the object unless useWorldSpace is set.
            points.push_back(map(l.useWorldSpace ? q : l.transform().TransformPoint(q)));
        }
        // Width in world units → pixels along the view's x axis.
        const float pxPerUnit = std::abs(map({1, 0, 0}).x - map({0, 0, 0}).x);
        // A loop gets one more segment, from the last point back to the first: four points give
        // four segments, and the modulo below turns index 4 into 0.
        const std::size_t segments = l.loop ? n : n - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            // Each segment has a single width and colour, taken at its start: for four segments t0
            // is 0, 0.25, 0.5 and 0.75.
            const float t0 = static_cast<float>(i) / static_cast<float>(segments);
            const Vector2 seg[] = {points[i], points[(i + 1) % n]};
            const float widthPx = (l.startWidth + (l.endWidth - l.startWidth) * t0) * pxPerUnit;
            // The points are already view pixels, so the default frame is used; at least one pixel
            // of width keeps thin lines visible when zoomed out.
            painter_->StrokeLine(Frame{}, seg, std::max(widthPx, 1.0f), Mix(l.startColor, l.endColor, t0));
        }
    }
}

void SceneRenderer::DrawUI(int width, int height) {
    const PointerMapper mapper = PointerMapper::ForCurrentScreen(width, height);
    for (Engine::Graphic* g : Engine::UIRaycaster::GraphicsInDrawOrder()) {
        const Engine::Rect screenRect = g->ScreenRect();
        const SDL_FRect r = ViewRect(mapper, screenRect);
        // Empty or inverted rectangles have nothing to show and would give the code below a side
        // of zero or less.
        if (r.w <= 0 || r.h <= 0) {
            continue;
        }
        const Color tint = ButtonTint(*g, screenRect);
        if (const auto* text = dynamic_cast<const Engine::Text*>(g)) {
            // fontSize is in screen pixels, so it shrinks with the view: size 32 on a screen twice
            // the target's height is drawn at 16. The call below raises a result of 0 to 1.
            const int px =
                static_cast<int>(std::lround(static_cast<float>(text->fontSize) / mapper.scaleY()));
            painter_->DrawText(ShowsCaret(*text) ? text->text + "|" : text->text, r, std::max(px, 1), text->bold,
                               Multiply(text->color, tint),
                               HAlignOf(text->alignment), VAlignOf(text->alignment));
            continue;
        }
        const Color colour = Multiply(g->color, tint);
        const auto* image = dynamic_cast<const Engine::Image*>(g);
        SDL_FRect shown = r;
        if (image != nullptr && image->type == Engine::ImageType::Filled) {
            // The left edge stays and the right edge moves: a 200-pixel image at 0.25 is 50 pixels
            // wide.
            shown.w = r.w * image->fillAmount();
        }
        if (image != nullptr && KnowsSprite(image->sprite)) {
            SDL_FRect square = shown;
            const SpriteArt* art = GameArt::Current();
            if (image->preserveAspect || (art != nullptr && art->KeepsSquare(image->sprite))) {
                // The largest centred square: a rectangle of 200×100 at x 0 gives a side of 100 at
                // x 50.
                const float side = std::min(shown.w, shown.h);
                square = {shown.x + (shown.w - side) * 0.5f, shown.y + (shown.h - side) * 0.5f, side, side};
            }
            // The rectangle ignores the transform; the picture inside turns with it
            // (spinners).
            Frame frame = RectFrame(square);
            // Only the z angle counts, since the UI is flat.
            const float degrees = g->transform().eulerAngles().z;
            if (degrees != 0.0f) {
                const float a = degrees * 3.14159265f / 180.0f;
                const float c = std::cos(a);
                const float sn = std::sin(a);
                // The signs suit a view with y down, so a positive angle turns counter-clockwise
                // on screen: at 90 degrees (1, 0) becomes (0, -1), which points up. Only the axes
                // turn, so the picture spins about its centre.
                auto turn = [&](Vector2 v) { return Vector2{v.x * c + v.y * sn, -v.x * sn + v.y * c}; };
                frame.ux = turn(frame.ux);
                frame.uy = turn(frame.uy);
            }
            DrawSprite(*painter_, image->sprite, frame, colour);
            continue;
        }
        // Panels, popups and buttons: rounded rectangles; a sliced image keeps its corners.
        const float side = std::min(shown.w, shown.h);
        // The radius follows the shorter side up to a cap: a side of 100 gives 20 for a sliced
        // image and 12 otherwise, while a side of 200 reaches the caps of 24 and 14.
        const float radius = image != nullptr && image->type == Engine::ImageType::Sliced
                                 ? std::min(side * 0.2f, 24.0f)
                                 : std::min(side * 0.12f, 14.0f);
        painter_->FillRoundedRect(Frame{}, {shown.x, shown.y}, {shown.x + shown.w, shown.y + shown.h}, radius,
                                  colour);
    }
}

}  // namespace Korvell::View
