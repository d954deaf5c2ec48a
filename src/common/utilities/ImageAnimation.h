#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Korvell::Engine {
class Image;
}

namespace Korvell::Common::Utilities {

enum class ImageState { NONE = 0, PLAYING = 1, PAUSED = 2 };

// Plays a sprite sequence on a UI image (animated emojis, win effects). Frames change
// every idealFrameRate × frames ÷ AnimationSpeed seconds of the frame clock; after the
// last frame a looping animation waits delayBetweenLoop more and starts over, a
// non-looping one keeps its last frame. Main thread.
class ImageAnimation : public Engine::Component {
  public:
    // The first animation created (cleared when it is destroyed).
    static ImageAnimation* Instance;

    std::string id;
    std::vector<std::string> _textureArray;  // sprite names, in order
    Engine::Image* rendererDelegate = nullptr;
    bool useSharedMaterial = true;
    bool doLoopAnimation = true;
    ImageState currentAnimationState = ImageState::NONE;
    int indexOfTexture = 0;
    float idealFrameRate = 1.0f / 30.0f;
    float delayBetweenAnimation = 0.0f;
    float AnimationSpeed = 5.0f;
    float delayBetweenLoop = 0.0f;
    float waitDelay = 0.2f;         // real seconds before a delayed start
    float waitDelayDestroy = 6.0f;  // real seconds after which the self-destroying form goes

    void StartAnimation();
    void StopAnimation();
    void PauseAnimation();
    void ResumeAnimation();
    void RevertToInitialState();
    // Starts after waitDelay and removes its whole object waitDelayDestroy later.
    void StartDelayedAnimation();
    // Starts after waitDelay and stays.
    void StartDelayedAnimationDnD();

    bool stepScheduled() const { return scheduled_.valid(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ShowFrame(int index);
    void Schedule(float delay);
    void Cancel();
    void Step();
    Engine::Routine StepAfter(float delay);
    Engine::Routine DelayedStart(bool destroyAfter);

    Engine::RoutineHandle scheduled_;
};

}  // namespace Korvell::Common::Utilities
