/*
 * Records poses whose x is the frame number and replays them, so the order and timing of frames
 * can be read from plain floats. FrameStep serves both directions: it takes in the pose while
 * recording and overwrites it while replaying. The helpers wrap one full recording and one full
 * replay, and the tests check the callback frame, refused calls and the choice of fallback frames.
 */
#include "games/ludo/dice/PoseRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace Korvell::Games::Ludo {
namespace {

RecordTransformFrame At(float x) {
    return {{x, 0, 0}, Engine::Quaternion::identity()};
}

// Records n frames at x = 0, 1, 2, ...
void RecordFrames(PoseRecorder& recorder, int n) {
    ASSERT_TRUE(recorder.StartRecording());
    for (int i = 0; i < n; ++i) {
        RecordTransformFrame pose = At(static_cast<float>(i));
        recorder.FrameStep(0.016f, pose);
    }
    recorder.StopRecording();
}

// Replays to the end; returns the replay frame index (0-based) at which the callback ran,
// or -1, and the poses shown.
int ReplayAll(PoseRecorder& recorder, std::vector<float>& shown, int* calls = nullptr) {
    int callbackFrame = -1;
    int frame = 0;
    int count = 0;
    recorder.Replay([&] {
        callbackFrame = frame;
        ++count;
    });
    for (; frame < 500 && recorder.isReplaying(); ++frame) {
        // Starts at -1, a value no recording here contains, so a step that failed to write the
        // pose would show up in the results.
        RecordTransformFrame pose = At(-1);
        recorder.FrameStep(0.016f, pose);
        // The step that ends the replay shows no new frame and is left out; 100 recorded frames
        // thus give exactly 100 values.
        if (recorder.isReplaying()) {
            shown.push_back(pose.localPosition.x);
        }
    }
    if (calls) {
        *calls = count;
    }
    return callbackFrame;
}

TEST(PoseRecorder, ReplaysEveryFrameInOrderAndCallsBack45FramesBeforeTheEnd) {
    PoseRecorder recorder("Dice");
    RecordFrames(recorder, 100);
    std::vector<float> shown;
    int calls = 0;
    // 100 frames less the lead of 45 puts the callback at frame 55.
    EXPECT_EQ(ReplayAll(recorder, shown, &calls), 55);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(shown.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(shown[static_cast<std::size_t>(i)], static_cast<float>(i));
    }
}

TEST(PoseRecorder, ShortRecordingCallsBackOnTheFirstReplayedFrame) {
    // Up to 45 frames there is no room for the full lead, so the callback comes at frame 0. With
    // 46 it moves to frame 1.
    for (int n : {1, 30, 45}) {
        PoseRecorder recorder;
        RecordFrames(recorder, n);
        std::vector<float> shown;
        int calls = 0;
        EXPECT_EQ(ReplayAll(recorder, shown, &calls), 0) << n;
        EXPECT_EQ(calls, 1) << n;
    }
    PoseRecorder recorder;
    RecordFrames(recorder, 46);
    std::vector<float> shown;
    EXPECT_EQ(ReplayAll(recorder, shown), 1);
}

TEST(PoseRecorder, EmptyReplayStillCallsBackSoTheRollIsNotLeftHanging) {
    PoseRecorder recorder;
    std::vector<float> shown;
    int calls = 0;
    EXPECT_EQ(ReplayAll(recorder, shown, &calls), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(shown.empty());
}

TEST(PoseRecorder, RecordingIsRefusedWhileReplayingOrRecording) {
    PoseRecorder recorder("Dice");
    RecordFrames(recorder, 60);
    recorder.Replay(nullptr);
    // Starting a recording discards the previous one, so it must be refused while that one is
    // being replayed.
    EXPECT_FALSE(recorder.StartRecording());
    EXPECT_EQ(recorder.FrameCount(), 60) << "the recording being shown is kept";
    recorder.StopReplay();
    ASSERT_TRUE(recorder.StartRecording());
    EXPECT_FALSE(recorder.StartRecording());
    EXPECT_EQ(recorder.FrameCount(), 0);
}

TEST(PoseRecorder, FallbackThrowIsUsedOnlyWithoutALiveRecording) {
    PoseRecorder recorder;
    recorder._backupTransformFrames = {At(10), At(11), At(12)};
    // Chooses the frames to replay: the fallback here, since nothing was recorded, and the live
    // pair 0, 1 further down.
    recorder.PrepareForReplay();
    std::vector<float> shown;
    ReplayAll(recorder, shown);
    EXPECT_EQ(shown, (std::vector<float>{10, 11, 12}));

    RecordFrames(recorder, 2);
    recorder.PrepareForReplay();
    shown.clear();
    ReplayAll(recorder, shown);
    EXPECT_EQ(shown, (std::vector<float>{0, 1}));
}

}  // namespace
}  // namespace Korvell::Games::Ludo
