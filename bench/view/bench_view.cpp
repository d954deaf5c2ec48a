// Cost of one offscreen frame of the Ludo table (board picture, eight pawns, a canvas of
// panels with text) in SDL's software renderer, against bare SDL filling the same target
// with one full-screen rectangle (the floor any frame pays).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/SceneRenderer.h"
#include "engine/view/ViewConfig.h"

namespace {

using namespace Korvell;

// Times repeated drawing of one prepared scene into an in-memory surface of 540 by 960 pixels, and
// separately times a plain clear of a surface of the same size. BuildTable leaves its objects in
// the engine singleton, which is why the render call is handed no scene. All setup and teardown
// stays outside the timed loops, so the scene has to be built before the first iteration and is
// not changed by the loop body.
constexpr int kW = 540;
constexpr int kH = 960;

void BuildTable() {
    // The benchmark library may call a benchmark function several times while it settles on an
    // iteration count, so each build starts from a reset engine instead of adding a second table
    // to the first.
    Engine::Engine::Instance().Reset();
    Engine::Platform::UseTestDoubles();
    Engine::Platform::screen().SetSize(1080, 1920);
    Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Engine::Camera>()->orthographicSize = 8.2f;
    auto sprite = [](const std::string& name, Engine::Vector3 at, float size) {
        Engine::GameObject* o = Engine::GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<Engine::SpriteRenderer>();
        s->sprite = name;
        s->size = {size, size};
    };
    sprite("LudoBoard", {0, 0, 0}, 8.7f);
    const char* pawns[] = {"PawnBlue", "PawnRed", "PawnGreen", "PawnYellow"};
    for (int i = 0; i < 8; ++i) {
        // Colours repeat after four and rows after three: i = 4 gives PawnBlue again at x = -2.0 +
        // 2.32 = 0.32 and y = 0.58.
        sprite(pawns[i % 4], {-2.0f + 0.58f * static_cast<float>(i), 0.58f * static_cast<float>(i % 3), 0},
               0.54f);
    }
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject* panel = Engine::GameObject::Create("Panel");
        panel->SetParent(canvas, false);
        // Parity of i picks the left or right anchor and i < 2 picks the vertical one, with the
        // offset's sign flipped to match: i = 2 gives anchor (0, 1) and offset (230, -310).
        panel->AddComponent<Engine::RectTransform>()->Place(
            {i % 2 == 0 ? 0.0f : 1.0f, i < 2 ? 0.0f : 1.0f},
            {i % 2 == 0 ? 230.0f : -230.0f, i < 2 ? 310.0f : -310.0f}, {420, 160});
        panel->AddComponent<Engine::Image>()->color = Engine::Color::FromBytes(24, 30, 46);
        Engine::GameObject* label = Engine::GameObject::Create("Name");
        label->SetParent(panel, false);
        label->AddComponent<Engine::RectTransform>()->Stretch(20);
        auto* text = label->AddComponent<Engine::Text>();
        text->text = "Player " + std::to_string(i + 1);
        text->fontSize = 38;
    }
}

void BM_LudoTableFrame(benchmark::State& state) {
    BuildTable();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner scope ends the scene renderer while the SDL renderer it draws with still
        // exists.
        View::SceneRenderer scene(View::ViewConfig{}.ResolvedFontPath());
        for (auto _ : state) {
            scene.Render(renderer, kW, kH);
            // SDL queues draw commands, so the flush makes their execution fall inside the
            // measured iteration.
            SDL_RenderFlush(renderer);
            benchmark::DoNotOptimize(surface->pixels);
        }
    }
    // The renderer draws into the surface and does not own it, so it goes first and the surface is
    // freed separately.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    Engine::Engine::Instance().Reset();
}
BENCHMARK(BM_LudoTableFrame)->Unit(benchmark::kMillisecond);

void BM_BareSdlFill(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 28, 34, 48, 255);
        SDL_RenderClear(renderer);
        // Flushed as in the table benchmark, so both timings include the pixel writes.
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(surface->pixels);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
