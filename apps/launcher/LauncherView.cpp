/*
 * Gives a run its picture, sound and screenshots, or steps aside when none are wanted or possible.
 * Start chooses between a window and an offscreen target and ties the result to the module and the
 * engine; after that OnFrame handles window events and timed shots, and Finish takes the shots
 * still pending. The view keeps plain pointers to the module, so it must be destroyed first, as
 * main does.
 */
#include "LauncherView.h"

#include <cstdio>

#include "common/launch/GameEntry.h"
#include "engine/audio/AudioBackend.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/view/SdlAudioBackend.h"
#include "engine/view/View.h"
#include "host/HostModule.h"

namespace Korvell::Apps {

std::unique_ptr<LauncherView> LauncherView::Start(const LauncherOptions& options, Host::HostModule& module,
                                                  const Common::GameEntry* game) {
    // An explicit window request wins over headless, and then the display is not probed: opening
    // the window reports the failure itself.
    const bool wantWindow = options.window || (!options.headless && View::View::DisplayAvailable());
    if (!wantWindow && options.screenshots.empty()) {
        return nullptr;
    }
    const auto orientation = game != nullptr ? game->orientation : Engine::ScreenOrientation::Portrait;
    int screenWidth = 0;
    int screenHeight = 0;
    View::ViewConfig::ScreenSizeFor(orientation, &screenWidth, &screenHeight);
    // The screen takes the game's shape before the view opens and before its art is installed. It
    // keeps that shape even if opening fails.
    Engine::Platform::screen().SetSize(screenWidth, screenHeight);
    Engine::Platform::screen().SetOrientation(orientation);
    View::ViewConfig config = View::ViewConfig::ForOrientation(orientation);
    config.title = game != nullptr ? "Korvell " + game->name : std::string("Korvell");

    std::unique_ptr<LauncherView> self(new LauncherView());
    self->module_ = &module;
    self->pending_ = options.screenshots;
    std::string error;
    if (wantWindow) {
        self->view_ = View::View::Open(View::View::Mode::Window, config, &error);
        if (!self->view_) {
            std::fprintf(stderr, "korvell-launcher: %s; running headless\n", error.c_str());
        }
    }
    // Also reached when the window failed to open, so wanted screenshots still get an offscreen
    // target.
    if (!self->view_ && !options.screenshots.empty()) {
        self->view_ = View::View::Open(View::View::Mode::Offscreen, config, &error);
        if (!self->view_) {
            std::fprintf(stderr, "korvell-launcher: no screenshots: %s\n", error.c_str());
        }
    }
    if (!self->view_) {
        return nullptr;
    }
    // Skipped when there is no view, so a run without one does not install the art.
    if (game != nullptr && game->installView) {
        game->installView();
    }
    // Sound, key callbacks and the render hook belong to a window only; an offscreen view gets
    // none of them.
    if (self->hasWindow()) {
        self->audio_ = std::make_shared<View::SdlAudioBackend>();
        Engine::AudioBackend::SetCurrent(self->audio_);
        self->view_->SetCallbacks(
            {[m = &module](const std::string& state) { m->ApplicationStateDidChange(state); },
             [m = &module] { m->RequestStop(); }});
        // The hook holds a bare pointer, which is valid because the destructor removes the hook
        // before view_ is released.
        View::View* view = self->view_.get();
        self->renderHook_ =
            Engine::Engine::Instance().AddHook(Engine::FramePhase::Render, [view] { view->Render(); });
        std::fprintf(stderr,
                     "korvell-launcher: window open on the %s video driver (B: background, "
                     "F: foreground, Esc or Q: quit)\n",
                     view->videoDriver().c_str());
    }
    return self;
}

LauncherView::~LauncherView() {
    // Zero means no hook was added, as for an offscreen view.
    if (renderHook_ != 0) {
        Engine::Engine::Instance().RemoveHook(renderHook_);
    }
    if (audio_) {
        Engine::AudioBackend::SetCurrent(nullptr);
    }
}

bool LauncherView::hasWindow() const {
    return view_ && view_->mode() == View::View::Mode::Window;
}

void LauncherView::OnFrame(double elapsed) {
    if (!view_) {
        return;
    }
    // Closing only asks the module to stop; shots due in this frame are still taken below.
    if (!view_->PumpEvents()) {
        module_->RequestStop();
    }
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A shot is taken on the first frame at or after its time: due at 2.0 s with frames at
        // 1.99 and 2.01, it shows the latter. Shots without a time stay for Finish.
        if (it->atSeconds && *it->atSeconds <= elapsed) {
            Shoot(*it, elapsed);
            // Removed whether or not saving worked, so a failed shot is reported once and not
            // retried each frame.
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
}

void LauncherView::Finish(double elapsed) {
    for (const auto& shot : pending_) {
        if (shot.atSeconds) {
            std::fprintf(stderr,
                         "korvell-launcher: the run ended at %.1f s, before %s was due at %.1f s; "
                         "it shows the last frame\n",
                         elapsed, shot.path.c_str(), *shot.atSeconds);
        }
        Shoot(shot, elapsed);
    }
    // Emptied so that a second call takes nothing again.
    pending_.clear();
}

void LauncherView::Shoot(const LauncherOptions::Screenshot& shot, double elapsed) {
    std::string error;
    // A failure is only logged; it affects neither the run nor its exit status.
    if (view_ && view_->SaveScreenshot(shot.path, &error)) {
        std::fprintf(stderr, "korvell-launcher: wrote %s (%.1f s)\n", shot.path.c_str(), elapsed);
    } else {
        std::fprintf(stderr, "korvell-launcher: screenshot %s failed: %s\n", shot.path.c_str(),
                     error.c_str());
    }
}

}  // namespace Korvell::Apps
