#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "games/ludo/dice/RecordTransformFrame.h"

namespace Korvell::Games::Ludo {

// Records an object's local pose once per frame and plays it back. The owner calls
// FrameStep once per frame after the frame's updates (and physics), passing the
// object's pose: while recording the pose is stored, while replaying it is overwritten
// with the next recorded frame. Main thread only.
class PoseRecorder {
  public:
    // Frames shown before the end of a replay at which the replay callback runs.
    static constexpr int kCallbackFramesBeforeEnd = 45;
    // Frame time assumed for the stored fallback throw, which carries no timing.
    static constexpr float kBackupFrameSeconds = 1.0f / 60.0f;

    explicit PoseRecorder(std::string ownerName = "PoseRecorder");

    bool isRecording() const { return _isRecording; }
    bool isReplaying() const { return _isReplaying; }

    // Clears the frames and starts recording. Refused (warning, false) while recording
    // or replaying.
    bool StartRecording();
    // Stores one pose under the next frame number and adds `frameSeconds`.
    void TakeSnapShot(const RecordTransformFrame& pose, float frameSeconds);
    void StopRecording();
    void ClearFrames();
    // With no live recording, copies the stored fallback throw into it.
    void PrepareForReplay();
    // Starts showing the recording from its first frame; `callback` runs once, when one
    // of the last 45 frames is shown, or when the replay ends before that.
    void Replay(std::function<void()> callback);
    void StopReplay();

    // Per-frame step (see class comment).
    void FrameStep(float frameSeconds, RecordTransformFrame& pose);

    // The last recorded pose, if there is one.
    bool LastFrame(RecordTransformFrame& out) const;
    int FrameCount() const { return frameCount; }
    int ReplayFrameCount() const { return replayFrameCount; }
    float AnimationTime() const { return animationTime; }
    const std::map<int, RecordTransformFrame>& Frames() const { return _transformFrames; }

    // The ready-made throw used whenever no live recording exists (scene data).
    std::vector<RecordTransformFrame> _backupTransformFrames;

  private:
    void EndReplay();

    std::string ownerName_;
    float animationTime = 0.0f;
    float animationReplayTime = 0.0f;
    bool _isRecording = false;
    bool _isReplaying = false;
    int frameCount = 0;
    int replayFrameCount = 0;
    std::map<int, RecordTransformFrame> _transformFrames;
    std::function<void()> replayDoneCallback;
};

}  // namespace Korvell::Games::Ludo
