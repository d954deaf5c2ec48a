#pragma once

#include <atomic>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "networking/websockets/ApplicationContext.h"
#include "networking/websockets/Handler.h"
#include "session/services/MainThreadGateway.h"

namespace Korvell::Session::Testing {

// Passes every message on to the real handler and counts it, so a test knows when the
// client has handled a frame.
class CountingHandler : public Networking::Websockets::Handler {
  public:
    CountingHandler(std::shared_ptr<Handler> inner, std::atomic<std::size_t>& count)
        : inner_(std::move(inner)), count_(count) {}
    void Handle(const std::shared_ptr<Networking::Websockets::Command>& command) override {
        inner_->Handle(command);
        ++count_;
    }

  private:
    std::shared_ptr<Handler> inner_;
    std::atomic<std::size_t>& count_;
};

// The client's frames as the server got them, without the line feed and without
// heartbeats ("G#", whose timing is the heartbeat's own).
inline std::vector<std::string> ClientFrames(std::vector<std::string> received) {
    std::vector<std::string> out;
    for (auto& frame : received) {
        while (!frame.empty() && frame.back() == '\n') frame.pop_back();
        if (frame != "G#") {
            out.push_back(std::move(frame));
        }
    }
    return out;
}

// Registers a game's handlers (as its container holds them) wrapped in counting ones.
template <class HandlerMap>
void RegisterCounted(const HandlerMap& handlers, std::atomic<std::size_t>& count) {
    std::map<std::string, std::shared_ptr<Networking::Websockets::Handler>> counted;
    for (const auto& [key, handler] : handlers) {
        counted[key] = std::make_shared<CountingHandler>(handler, count);
    }
    Networking::Websockets::ApplicationContext::CreateHandlers(counted);
}

// Stands in for the main-thread dispatcher: keeps every dispatched action (queued, kept
// and keyed alike, in order) until the test plays them with Run. Any thread dispatches;
// Run on the test's thread.
class RecordingGateway {
  public:
    void Install() {
        MainThreadGateway::SetBackend({[this](MainThreadGateway::Action a) {
                                           std::lock_guard lock(mutex_);
                                           dispatched_.push_back(std::move(a));
                                       },
                                       [this] {
                                           std::lock_guard lock(mutex_);
                                           dispatched_.clear();
                                       }});
    }
    static void Restore() { MainThreadGateway::SetBackend({}); }

    // Runs every action dispatched so far, in order; like the dispatcher, a failing action
    // ends only itself.
    void Run() {
        for (;;) {
            MainThreadGateway::Action next;
            {
                std::lock_guard lock(mutex_);
                if (dispatched_.empty()) {
                    return;
                }
                next = std::move(dispatched_.front());
                dispatched_.pop_front();
            }
            try {
                next();
            } catch (const std::exception&) {
            }
        }
    }

  private:
    std::mutex mutex_;
    std::deque<MainThreadGateway::Action> dispatched_;
};

}  // namespace Korvell::Session::Testing
