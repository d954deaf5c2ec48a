#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/view/ViewConfig.h"

namespace Korvell::View {

class SceneRenderer;

// The desktop view of the engine: a window (SDL video) or an offscreen software target
// (no display needed). It draws the active scene, turns mouse, touch and keys into the
// engine's pointer events and the host's app-state notifications, and writes PNG
// screenshots. Keys: B sends "didEnterBackground", F "willEnterForeground", Escape or Q
// (and closing the window) quit; while a text field has the focus, typed text and
// Backspace, Return and Escape go to the field instead. Main thread; nothing here throws.
class View {
  public:
    enum class Mode { Window, Offscreen };

    struct Callbacks {
        std::function<void(const std::string& appState)> appState;
        std::function<void()> quit;
    };

    // nullptr with `error` set when the mode cannot start (no display for a window).
    static std::unique_ptr<View> Open(Mode mode, ViewConfig config, std::string* error);
    // True when a window can probably open here (a DISPLAY or WAYLAND_DISPLAY is set, or
    // SDL_VIDEODRIVER names a driver).
    static bool DisplayAvailable();

    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    void SetCallbacks(Callbacks callbacks);
    // Window: handles pending events; false once a quit was asked for. Offscreen: true.
    bool PumpEvents();
    // Draws the current frame (shown at once in a window).
    void Render();
    // Draws the current frame offscreen at the view's size and writes it as PNG.
    bool SaveScreenshot(const std::string& path, std::string* error);

    Mode mode() const { return mode_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool quitRequested() const { return quit_; }
    // The SDL video driver a window runs on ("x11", "wayland", "offscreen", ...); empty
    // offscreen.
    std::string videoDriver() const;

    // One SDL event (an SDL_Event*), as PumpEvents handles it; tests feed events here.
    void HandleEvent(const void* sdlEvent);

  private:
    View(Mode mode, ViewConfig config);
    struct Sdl;

    Mode mode_;
    ViewConfig config_;
    int width_;
    int height_;
    bool quit_ = false;
    Callbacks callbacks_;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<SceneRenderer> renderer_;
};

}  // namespace Korvell::View
