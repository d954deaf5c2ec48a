#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"

struct SDL_Renderer;

namespace Korvell::View {

namespace detail {
class Painter;
}

// Draws the active scene (and the objects kept across loads) into an SDL renderer of
// `width` × `height` pixels: the background, world sprites and lines through the main
// camera (sorting layer, then sorting order, then creation order), then every UI graphic
// in the engine's draw order, so what is on top is what a tap hits. Sprite names resolve
// to the installed game's art (GameArt; its sorting layers too), then to the view's
// generic shapes; an unknown sprite is its colour as a rectangle.
// Without a camera the world is shown by an orthographic camera of half-height
// `fallbackOrthographicSize` at the origin. Main thread.
class SceneRenderer {
  public:
    explicit SceneRenderer(std::string fontPath);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Render(SDL_Renderer* renderer, int width, int height);

    Engine::Color background = Engine::Color::FromBytes(28, 34, 48);
    float fallbackOrthographicSize = 8.0f;

  private:
    void DrawWorld(int width, int height);
    void DrawUI(int width, int height);

    std::string fontPath_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<detail::Painter> painter_;
};

}  // namespace Korvell::View
