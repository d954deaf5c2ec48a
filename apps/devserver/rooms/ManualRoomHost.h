#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "devserver/rooms/RoomHost.h"

namespace Korvell::DevServer {

// A RoomHost without sockets or real time, for fuzzing and benchmarks: frames are
// kept per peer, and the clock only moves when RunNext runs the earliest timer.
class ManualRoomHost : public RoomHost {
  public:
    void Send(PeerId peer, std::string frame) override;
    void Drop(PeerId peer) override;
    TimerId Schedule(double protocolSeconds, std::function<void()> action) override;
    void Cancel(TimerId timer) override;
    double Now() const override { return now_; }
    bool WithholdConnectAck() const override { return false; }
    void RoomFinished(std::string_view) override { ++finished_; }
    void Log(std::string_view) override {}

    // Advances the clock to the earliest timer and runs it; false when none is set.
    bool RunNext();
    bool HasTimers() const { return !timers_.empty(); }
    int RoomsFinished() const { return finished_; }
    // Frames sent to a peer since the last call (keepFrames only).
    std::vector<std::string> TakeFrames(PeerId peer);
    void SetKeepFrames(bool keep) { keepFrames_ = keep; }
    std::size_t FramesSent() const { return framesSent_; }

  private:
    struct Pending {
        double at;
        std::function<void()> action;
    };
    std::map<TimerId, Pending> timers_;
    std::map<PeerId, std::vector<std::string>> frames_;
    TimerId lastTimer_ = 0;
    double now_ = 0;
    int finished_ = 0;
    bool keepFrames_ = false;
    std::size_t framesSent_ = 0;
};

}  // namespace Korvell::DevServer
