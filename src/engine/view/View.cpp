/*
 * Connects SDL to the engine in two directions: events become pointer, text and app-state calls,
 * and the scene is drawn into a window or an offscreen surface. Open is the way to get a View,
 * since the constructor is private. A host then alternates PumpEvents, which passes window events
 * to HandleEvent, with Render. The quit flag links event handling to the host's loop: HandleEvent
 * sets it and PumpEvents reports it. The SDL handles live in Sdl, and the scene renderer has to be
 * destroyed before them.
 */
#include "engine/view/View.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/core/Logger.h"
#include "engine/input/Input.h"
#include "engine/view/PointerMapper.h"
#include "engine/view/SceneRenderer.h"

namespace Korvell::View {
namespace {

constexpr int kMousePointer = 0;
constexpr int kFirstTouchPointer = 1;

// A variable set to an empty string counts as unset.
bool HasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

// A software renderer on a fresh 32-bit surface; both freed by the caller.
bool CreateOffscreen(int width, int height, SDL_Surface** surface, SDL_Renderer** renderer,
                     std::string* error) {
    *surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (*surface == nullptr) {
        *error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
        return false;
    }
    *renderer = SDL_CreateSoftwareRenderer(*surface);
    if (*renderer == nullptr) {
        *error = std::string("cannot create a software renderer: ") + SDL_GetError();
        // Clearing the pointer as well keeps the caller from freeing the surface twice: Open
        // passes in fields that ~Sdl would release.
        SDL_FreeSurface(*surface);
        *surface = nullptr;
        return false;
    }
    return true;
}

}  // namespace

// Owns the SDL handles of one view; a null handle was never created. The destructor releases each
// renderer before the surface or window it draws to, and video last, and it can clean up after an
// Open that stopped halfway.
struct View::Sdl {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* windowRenderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen mode's target
    SDL_Renderer* offscreenRenderer = nullptr;

    ~Sdl() {
        if (offscreenRenderer != nullptr) {
            SDL_DestroyRenderer(offscreenRenderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        if (windowRenderer != nullptr) {
            SDL_DestroyRenderer(windowRenderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        if (videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
};

// The size is read from config_, not from the moved-from parameter; this works because config_ is
// declared before width_ and height_.
View::View(Mode mode, ViewConfig config)
    : mode_(mode),
      config_(std::move(config)),
      width_(config_.width),
      height_(config_.height),
      sdl_(std::make_unique<Sdl>()),
      renderer_(std::make_unique<SceneRenderer>(config_.ResolvedFontPath())) {}

View::~View() {
    renderer_.reset();  // its fonts and textures go before their renderer
    sdl_.reset();
}

bool View::DisplayAvailable() {
    return HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY") || HasEnv("SDL_VIDEODRIVER");
}

std::unique_ptr<View> View::Open(Mode mode, ViewConfig config, std::string* error) {
    std::string ignored;
    if (error == nullptr) {
        error = &ignored;
    }
    if (config.width <= 0 || config.height <= 0 || config.width > 8192 || config.height > 8192) {
        *error = "the view size must be between 1 and 8192 pixels a side";
        return nullptr;
    }
    // From here on an early return destroys the view, and with it whatever SDL objects were
    // already created.
    std::unique_ptr<View> view(new View(mode, std::move(config)));
    Sdl& sdl = *view->sdl_;
    // Offscreen mode needs no video subsystem: a software renderer draws straight into memory.
    if (mode == Mode::Offscreen) {
        if (!CreateOffscreen(view->width_, view->height_, &sdl.surface, &sdl.offscreenRenderer, error)) {
            return nullptr;
        }
        return view;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    // Set only after a successful start, so that ~Sdl balances SDL_InitSubSystem exactly once.
    sdl.videoStarted = true;
    sdl.window = SDL_CreateWindow(view->config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  view->width_, view->height_, SDL_WINDOW_SHOWN);
    if (sdl.window == nullptr) {
        *error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    sdl.windowRenderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (sdl.windowRenderer == nullptr) {
        // Where no renderer with vertical sync can be created, a software one without that flag
        // takes its place.
        sdl.windowRenderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdl.windowRenderer == nullptr) {
        *error = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    return view;
}

std::string View::videoDriver() const {
    // The driver name can be null, which must not reach the std::string result, so it becomes an
    // empty string.
    const char* name = sdl_->videoStarted ? SDL_GetCurrentVideoDriver() : nullptr;
    return name != nullptr ? name : "";
}

void View::SetCallbacks(Callbacks callbacks) {
    callbacks_ = std::move(callbacks);
}

bool View::PumpEvents() {
    if (mode_ == Mode::Window) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            HandleEvent(&event);
        }
    }
    return !quit_;
}

// Translates one SDL event. Positions go from window coordinates, or from SDL's 0 to 1 touch
// range, through PointerMapper into screen coordinates before they reach Input.
void View::HandleEvent(const void* sdlEvent) {
    if (sdlEvent == nullptr) {
        return;
    }
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    // Built anew for each event, so a resize handled just before already applies.
    const PointerMapper mapper = PointerMapper::ForCurrentScreen(width_, height_);
    auto screenAt = [&](float x, float y) { return mapper.ViewToScreen({x, y}); };
    auto fingerAt = [&](float nx, float ny) {
        // On a 540 by 960 view, a touch at (0.5, 0.25) is the view point (270, 240).
        return screenAt(nx * static_cast<float>(width_), ny * static_cast<float>(height_));
    };
    // Ids are folded into a small range above the mouse's 0: finger 0 becomes 1 and finger 1234
    // becomes 235.
    auto fingerId = [](SDL_FingerID id) { return kFirstTouchPointer + static_cast<int>(id % 1000); };
    auto requestQuit = [&] {
        // The flag is set before the callback runs, and a second quit event does not call it
        // again.
        if (!quit_) {
            quit_ = true;
            if (callbacks_.quit) {
                callbacks_.quit();
            }
        }
    };
    auto appState = [&](const char* state) {
        if (callbacks_.appState) {
            callbacks_.appState(state);
        }
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also synthesize mouse events from touches; skipping SDL_TOUCH_MOUSEID keeps
            // one finger from arriving as two pointers.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                Engine::Input::InjectPointerDown(
                    kMousePointer, screenAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                Engine::Input::InjectPointerUp(
                    kMousePointer, screenAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves count only while the left button is held, so plain hovering sends nothing.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK) != 0) {
                Engine::Input::InjectPointerMove(
                    kMousePointer, screenAt(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            break;
        case SDL_FINGERDOWN:
            Engine::Input::InjectPointerDown(fingerId(e.tfinger.fingerId),
                                             fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            Engine::Input::InjectPointerMove(fingerId(e.tfinger.fingerId),
                                             fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            Engine::Input::InjectPointerUp(fingerId(e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_TEXTINPUT:
            if (Engine::Input::textFocus() != nullptr) {
                Engine::Input::InjectText(e.text.text);
            }
            break;
        case SDL_KEYDOWN:
            // While a text field has the focus the keys edit it (and repeat); none of the
            // view's own keys act.
            if (Engine::Input::textFocus() != nullptr) {
                switch (e.key.keysym.sym) {
                    case SDLK_BACKSPACE:
                        Engine::Input::InjectEditKey(Engine::EditKey::Backspace);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        Engine::Input::InjectEditKey(Engine::EditKey::Return);
                        break;
                    case SDLK_ESCAPE:
                        Engine::Input::InjectEditKey(Engine::EditKey::Escape);
                        break;
                    default:
                        break;
                }
                // This leaves the outer switch, so Escape or Q in a text field does not quit, and
                // B or F does not change the app state.
                break;
            }
            // Holding a key down triggers its action once.
            if (e.key.repeat != 0) {
                break;
            }
            switch (e.key.keysym.sym) {
                case SDLK_b:
                    appState("didEnterBackground");
                    break;
                case SDLK_f:
                    appState("willEnterForeground");
                    break;
                case SDLK_ESCAPE:
                case SDLK_q:
                    requestQuit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_WINDOWEVENT:
            // Later pointer mapping and screenshots use the new size.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.data1 > 0 && e.window.data2 > 0) {
                width_ = e.window.data1;
                height_ = e.window.data2;
            }
            break;
        case SDL_QUIT:
            requestQuit();
            break;
        default:
            break;
    }
}

void View::Render() {
    if (mode_ == Mode::Window && sdl_->windowRenderer != nullptr) {
        int w = width_;
        int h = height_;
        // The renderer's output size in pixels can differ from the window size that events and
        // width_ use.
        SDL_GetRendererOutputSize(sdl_->windowRenderer, &w, &h);
        renderer_->Render(sdl_->windowRenderer, w, h);
        SDL_RenderPresent(sdl_->windowRenderer);
        return;
    }
    renderer_->Render(sdl_->offscreenRenderer, width_, height_);
}

// Draws the scene again before writing, so no earlier Render call is needed.
bool View::SaveScreenshot(const std::string& path, std::string* error) {
    std::string ignored;
    if (error == nullptr) {
        error = &ignored;
    }
    auto write = [&](SDL_Surface* surface) {
        if (IMG_SavePNG(surface, path.c_str()) == 0) {
            return true;
        }
        *error = "cannot write " + path + ": " + IMG_GetError();
        Engine::Logger::LogError("View: " + *error);
        return false;
    };
    if (sdl_->offscreenRenderer != nullptr && sdl_->surface != nullptr) {
        renderer_->Render(sdl_->offscreenRenderer, width_, height_);
        // SDL may queue draw commands; the flush makes them land in the surface before it is read.
        SDL_RenderFlush(sdl_->offscreenRenderer);
        return write(sdl_->surface);
    }
    // A window: the same frame drawn on a software target of the window's size.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!CreateOffscreen(width_, height_, &surface, &renderer, error)) {
        return false;
    }
    bool ok = false;
    {
        // SDL textures belong to the renderer that made them, so the window's SceneRenderer is not
        // reused on this target.
        SceneRenderer shot(config_.ResolvedFontPath());  // its fonts go before the renderer
        // A new SceneRenderer starts with the default background, so the current one is copied
        // over.
        shot.background = renderer_->background;
        shot.Render(renderer, width_, height_);
        SDL_RenderFlush(renderer);
        ok = write(surface);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace Korvell::View
