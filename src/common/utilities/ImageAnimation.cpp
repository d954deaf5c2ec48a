/*
 * Steps an image through a list of sprites, using one scheduled routine per frame. Enabling starts
 * at the first frame, disabling returns to it and stops. Each Step shows a frame and schedules the
 * next, and `scheduled_` holds the one pending wait so that pausing or stopping can cancel it.
 */
#include "common/utilities/ImageAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Korvell::Common::Utilities {

ImageAnimation* ImageAnimation::Instance = nullptr;

void ImageAnimation::Awake() {
    if (Instance == nullptr) {
        Instance = this;
    }
    // An image assigned beforehand is kept, as on objects made by PopupWidgets::Copy.
    if (rendererDelegate == nullptr) {
        rendererDelegate = GetComponent<Engine::Image>();
    }
}

void ImageAnimation::OnEnable() {
    ShowFrame(0);
    StartAnimation();
}

void ImageAnimation::OnDisable() {
    ShowFrame(0);
    StopAnimation();
}

void ImageAnimation::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void ImageAnimation::ShowFrame(int index) {
    if (rendererDelegate != nullptr && index >= 0 && index < static_cast<int>(_textureArray.size())) {
        rendererDelegate->sprite = _textureArray[static_cast<std::size_t>(index)];
    }
}

void ImageAnimation::StartAnimation() {
    // Starts only from NONE: a paused animation has to be resumed or stopped first.
    if (currentAnimationState != ImageState::NONE) {
        return;
    }
    indexOfTexture = 0;
    ShowFrame(0);
    currentAnimationState = ImageState::PLAYING;
    // This is the wait per frame, and it grows with the number of frames: a rate of 0.03 with 10
    // frames at speed 5 gives 0.06 seconds. `AnimationSpeed` must not be zero.
    delayBetweenAnimation = idealFrameRate * static_cast<float>(_textureArray.size()) / AnimationSpeed;
    Schedule(delayBetweenAnimation);
}

void ImageAnimation::StopAnimation() {
    if (currentAnimationState == ImageState::NONE) {
        return;
    }
    Cancel();
    currentAnimationState = ImageState::NONE;
}

void ImageAnimation::PauseAnimation() {
    if (currentAnimationState != ImageState::PLAYING) {
        return;
    }
    Cancel();
    currentAnimationState = ImageState::PAUSED;
}

void ImageAnimation::ResumeAnimation() {
    if (currentAnimationState != ImageState::PAUSED || stepScheduled()) {
        return;
    }
    // Waits one full delay, then goes on from the kept `indexOfTexture`.
    Schedule(delayBetweenAnimation);
    currentAnimationState = ImageState::PLAYING;
}

void ImageAnimation::RevertToInitialState() {
    indexOfTexture = 0;
    ShowFrame(0);
}

void ImageAnimation::StartDelayedAnimation() {
    StartRoutine(DelayedStart(true));
}

void ImageAnimation::StartDelayedAnimationDnD() {
    StartRoutine(DelayedStart(false));
}

void ImageAnimation::Schedule(float delay) {
    Cancel();
    // Nothing to step through without frames. An inactive object cannot run routines;
    // the next enable starts over anyway.
    if (!_textureArray.empty() && gameObject().activeInHierarchy()) {
        scheduled_ = StartRoutine(StepAfter(delay));
    }
}

void ImageAnimation::Cancel() {
    if (scheduled_.valid()) {
        StopRoutine(scheduled_);
        scheduled_ = {};
    }
}

void ImageAnimation::Step() {
    ShowFrame(indexOfTexture);
    ++indexOfTexture;
    // With 3 frames the index wraps after frame 2, which then stays up for the normal delay plus
    // `delayBetweenLoop`. Without looping it stays up and the state remains PLAYING, so another
    // run needs StopAnimation first.
    if (indexOfTexture >= static_cast<int>(_textureArray.size())) {
        indexOfTexture = 0;
        if (doLoopAnimation) {
            Schedule(delayBetweenAnimation + delayBetweenLoop);
        }
        return;
    }
    Schedule(delayBetweenAnimation);
}

Engine::Routine ImageAnimation::StepAfter(float delay) {
    co_await Engine::WaitForSeconds{delay};
    // Cleared first because this routine is the scheduled one: Step may call Schedule, whose
    // Cancel would otherwise stop the routine it is running in.
    scheduled_ = {};
    Step();
}

Engine::Routine ImageAnimation::DelayedStart(bool destroyAfter) {
    SetEnabled(false);
    co_await Engine::WaitForSecondsRealtime{waitDelay};
    SetEnabled(true);
    StartAnimation();
    // Removes the whole object, not just this component, `waitDelayDestroy` after the start.
    if (destroyAfter) {
        co_await Engine::WaitForSecondsRealtime{waitDelayDestroy};
        Engine::GameObject::Destroy(&gameObject());
    }
}

}  // namespace Korvell::Common::Utilities
