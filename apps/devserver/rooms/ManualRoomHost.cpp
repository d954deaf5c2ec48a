/*
 * Stands in for the server with a hand-driven clock: Schedule stores actions with their due time,
 * and RunNext jumps to the earliest and runs it. Time stands still between those calls.
 */
#include "devserver/rooms/ManualRoomHost.h"

#include <algorithm>

namespace Korvell::DevServer {

void ManualRoomHost::Send(PeerId peer, std::string frame) {
    ++framesSent_;
    if (keepFrames_)
        frames_[peer].push_back(std::move(frame));
}

void ManualRoomHost::Drop(PeerId peer) {
    frames_.erase(peer);
}

TimerId ManualRoomHost::Schedule(double protocolSeconds, std::function<void()> action) {
    const TimerId id = ++lastTimer_;
    // A negative delay counts as 0, so a timer is never due before the current time.
    timers_[id] = {now_ + std::max(0.0, protocolSeconds), std::move(action)};
    return id;
}

void ManualRoomHost::Cancel(TimerId timer) {
    timers_.erase(timer);
}

bool ManualRoomHost::RunNext() {
    if (timers_.empty())
        return false;
    // Earliest first; among equal times the one set first.
    auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
        return a.second.at < b.second.at || (a.second.at == b.second.at && a.first < b.first);
    });
    now_ = std::max(now_, next->second.at);
    auto action = std::move(next->second.action);
    // The action is moved out and its entry erased before it runs, so it can set or cancel timers,
    // even its own id, without destroying the function being executed.
    timers_.erase(next);
    action();
    return true;
}

std::vector<std::string> ManualRoomHost::TakeFrames(PeerId peer) {
    auto it = frames_.find(peer);
    if (it == frames_.end())
        return {};
    std::vector<std::string> out = std::move(it->second);
    frames_.erase(it);
    return out;
}

}  // namespace Korvell::DevServer
