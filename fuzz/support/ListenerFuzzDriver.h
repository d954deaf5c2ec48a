#pragma once

// Drives one game's client session with arbitrary server frames: each input is one frame,
// read by the shared channel listener (GameListener::ReadMessage) into the game's real
// handlers, services and queue, with a live table, a quiet game manager and no network.
// Nothing may crash, hang or throw. After each frame the delayed commands are run, the
// dispatched game-manager calls are played and every session timer the frame started is
// shut down.
//
// The table lives on from input to input, as it would in a match; once a frame has ended
// the session ("result", "closea", ...) the next input finds a fresh one, taken in turn
// from the game's table kinds (so every service the game has is reached).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "networking/threads/ThreadMonitors.h"
#include "session/channel/GameAttachment.h"
#include "session/channel/GameListener.h"
#include "session/services/MainThreadGateway.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Fuzzing {

// The main-thread dispatcher's stand-in: every dispatched action (queued, kept or keyed,
// from a handler or a timer thread) waits here until the driver plays it.
class DispatchCapture {
  public:
    using Action = Session::MainThreadGateway::Action;

    static void Install() {
        Session::MainThreadGateway::SetBackend({[](Action action) {
                                                    std::lock_guard lock(Mutex());
                                                    if (Actions().size() < kMaxPending)
                                                        Actions().push_back(std::move(action));
                                                },
                                                [] {
                                                    std::lock_guard lock(Mutex());
                                                    Actions().clear();
                                                }});
    }

    // Plays the actions dispatched so far, and those they dispatch in turn.
    static void PlayDispatched() {
        for (;;) {
            Action action;
            {
                std::lock_guard lock(Mutex());
                if (Actions().empty())
                    break;
                action = std::move(Actions().front());
                Actions().pop_front();
            }
            try {
                action();  // a failing game-manager call is the dispatcher's to log
            } catch (...) {
            }
        }
    }

  private:
    static constexpr std::size_t kMaxPending = 4096;

    static std::mutex& Mutex() {  // timers dispatch from their own threads
        static std::mutex mutex;
        return mutex;
    }
    static std::deque<Action>& Actions() {
        static std::deque<Action> actions;
        return actions;
    }
};

// `TContainer` is a game's session container (Instance, InitializeHandlers, GetTable,
// SetGameManager, Update) over its table type.
template <class TContainer>
class ListenerFuzzDriver {
  public:
    using Table = typename TContainer::Table;
    using Manager = typename TContainer::Manager;

    // `tables`: the table kinds a fresh session is launched with, in turn (at least one).
    // Installs the dispatch capture and the manager; made once, from LLVMFuzzerInitialize
    // (the container, reached here first, then outlives the driver's listener).
    ListenerFuzzDriver(std::vector<Table> tables, std::shared_ptr<Manager> manager) : tables_(std::move(tables)) {
        // Long server clocks must not pile up threads: one protocol second is 1 ms here.
        Session::SessionTiming::SetSecondMs(1);
        DispatchCapture::Install();
        TContainer::Instance().SetGameManager(std::move(manager));
    }

    // From LLVMFuzzerTestOneInput: the input is one frame as the server would send it.
    void Run(const std::uint8_t* data, std::size_t size) {
        EnsureTable();
        listener_->ReadMessage(std::string(reinterpret_cast<const char*>(data), size));
        TContainer::Instance().Update(5.0);
        DispatchCapture::PlayDispatched();
        // The session timers a frame started end with it: no timer thread may outlive the
        // input (the fuzzer's leak check and the process exit must see a quiet process).
        Networking::Websockets::ThreadMonitors::Instance().ShutDownAll();
        DispatchCapture::PlayDispatched();
    }

  private:
    // A live table (again after a frame cleared the session).
    void EnsureTable() {
        auto& container = TContainer::Instance();
        if (listener_ && container.GetTable(listener_->gameAttachment->identifier))
            return;
        const Table& table = tables_[next_++ % tables_.size()];
        const std::string name = container.InitializeHandlers(table);
        auto attachment = std::make_shared<Session::GameAttachment>();
        attachment->identifier = name;
        attachment->gameType = table.gameDefinition.gameType;
        listener_ = std::make_shared<Session::GameListener>(attachment, table.gameDefinition);
    }

    const std::vector<Table> tables_;
    std::size_t next_ = 0;
    std::shared_ptr<Session::GameListener> listener_;
};

}  // namespace Korvell::Fuzzing
