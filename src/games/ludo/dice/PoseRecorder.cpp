/*
 * Keeps a numbered list of poses and steps through it one per frame. Recording and replay exclude
 * each other: StartRecording is refused during either, and FrameStep handles one mode per call.
 * For a replay, call PrepareForReplay first so there are frames, then Replay; FrameStep does the
 * rest until it runs out of frames.
 */
#include "games/ludo/dice/PoseRecorder.h"

#include <exception>
#include <utility>

#include "common/debugger/Debug.h"

namespace Korvell::Games::Ludo {

using Common::Debugger::Debug;

PoseRecorder::PoseRecorder(std::string ownerName) : ownerName_(std::move(ownerName)) {}

bool PoseRecorder::StartRecording() {
    if (_isRecording || _isReplaying) {
        Debug::LogWarning(ownerName_ +
                          " StartRecording : Cannot start recoding while it is recording or replaying");
        return false;
    }
    ClearFrames();
    _isRecording = true;
    return true;
}

// The pose gets the current count as its key, so keys run 0, 1, 2 without gaps. A negative frame
// time counts as zero.
void PoseRecorder::TakeSnapShot(const RecordTransformFrame& pose, float frameSeconds) {
    _transformFrames[frameCount] = pose;
    ++frameCount;
    animationTime += frameSeconds > 0.0f ? frameSeconds : 0.0f;
}

void PoseRecorder::StopRecording() {
    _isRecording = false;
}

void PoseRecorder::ClearFrames() {
    _transformFrames.clear();
    frameCount = 0;
    animationTime = 0.0f;
}

// Live frames win. Otherwise 120 fallback poses give an animation time of 120 / 60 = 2 s; an empty
// fallback leaves no frames, and the replay then ends at its first step.
void PoseRecorder::PrepareForReplay() {
    if (!_transformFrames.empty()) {
        return;
    }
    ClearFrames();
    for (const auto& frame : _backupTransformFrames) {
        TakeSnapShot(frame, kBackupFrameSeconds);
    }
}

void PoseRecorder::Replay(std::function<void()> callback) {
    replayDoneCallback = std::move(callback);
    replayFrameCount = 0;
    animationReplayTime = 0.0f;
    _isReplaying = true;
}

// Drops the callback without running it, unlike EndReplay.
void PoseRecorder::StopReplay() {
    _isReplaying = false;
    replayDoneCallback = nullptr;
}

void PoseRecorder::EndReplay() {
    _isReplaying = false;
    // A replay that ends before its callback ran (nothing recorded, or stopped by the
    // frame limit) still reports, so the roll it shows is never left hanging.
    auto callback = std::exchange(replayDoneCallback, nullptr);
    if (callback) {
        try {
            callback();
        } catch (const std::exception& e) {
            Debug::LogError(ownerName_ + " replay callback failed: " + e.what());
        }
    }
}

void PoseRecorder::FrameStep(float frameSeconds, RecordTransformFrame& pose) {
    if (_isRecording) {
        TakeSnapShot(pose, frameSeconds);
        return;
    }
    if (!_isReplaying) {
        return;
    }
    if (replayFrameCount >= frameCount || frameCount == 0 || animationTime <= 0.0f) {
        EndReplay();
        return;
    }
    // With 120 frames the callback runs at frame 75; with 45 or fewer it runs at frame 0. It is
    // moved out first so that it runs once and may itself set up a new replay.
    if (replayFrameCount >= frameCount - kCallbackFramesBeforeEnd && replayDoneCallback) {
        auto callback = std::exchange(replayDoneCallback, nullptr);
        try {
            callback();
        } catch (const std::exception& e) {
            Debug::LogError(ownerName_ + " replay callback failed: " + e.what());
        }
    }
    // The callback may have stopped the replay.
    if (!_isReplaying) {
        return;
    }
    auto it = _transformFrames.find(replayFrameCount);
    if (it != _transformFrames.end()) {
        pose = it->second;
    }
    animationReplayTime += frameSeconds;
    ++replayFrameCount;
}

bool PoseRecorder::LastFrame(RecordTransformFrame& out) const {
    if (_transformFrames.empty()) {
        return false;
    }
    out = _transformFrames.rbegin()->second;
    return true;
}

}  // namespace Korvell::Games::Ludo
