#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "networking/websockets/Handler.h"
#include "session/queue/IQueueTables.h"
#include "session/queue/QueueManager.h"
#include "session/services/MainThreadGateway.h"
#include "session/container/SessionContainerSupport.h"
#include "session/tables/TableSnapshot.h"

namespace Korvell::Session {


// What every game's session container holds: the table of the running match (kept under
// its name, the game id, "-" and a random number) with the snapshot its timers read, the
// message handlers, the command queue and the game manager the session reports to. The
// game supplies its table type, its game-manager interface, its handler table and its
// queue windows. One per process (the game's Instance); its maps are written on the main
// thread only; timers read tables through their snapshots.
template <class TTable, class TManager>
class SessionContainer : public IQueueTables {
  public:
    using Table = TTable;
    using Manager = TManager;
    using TableSnapshot = Session::TableSnapshot<TTable>;
    using HandlerMap = std::map<std::string, std::shared_ptr<Networking::Websockets::Handler>>;
    using HandlerTable = std::vector<std::pair<std::string_view, std::shared_ptr<Networking::Websockets::Handler>>>;

    explicit SessionContainer(QueueManager::DelayTable windows) : queue_(std::move(windows), *this) {}

    // ThreadMonitors::ShutDownAll, ConnectionManager::CloseAllConnections, then Clear.
    void ClearGameData();
    // Empties the table and handler maps and drops every delayed command.
    void Clear() {
        tableDict.clear();
        handlersDict.clear();
        queue_.StopDelayedCommands();
    }
    // The game scene's container was deactivated, or the app quits: the session ends.
    void OnDeactivated() { ClearGameData(); }
    void OnApplicationQuit();

    std::shared_ptr<TTable> GetTable(const std::string& tableName) const {
        auto found = tableDict.find(tableName);
        return found == tableDict.end() ? nullptr : found->second.table;
    }
    // The snapshot timers read; null without the table.
    std::shared_ptr<TableSnapshot> GetSnapshot(const std::string& tableName) const {
        auto found = tableDict.find(tableName);
        return found == tableDict.end() ? nullptr : found->second.snapshot;
    }
    // Republishes the table's snapshot after a change (main thread).
    void Publish(const std::string& tableName) {
        if (auto found = tableDict.find(tableName); found != tableDict.end()) {
            found->second.snapshot->Publish(*found->second.table);
        }
    }

    const HandlerMap& handlers() const { return handlersDict; }

    void SetGameManager(std::shared_ptr<TManager> gameManager) { gameManager_ = std::move(gameManager); }
    std::shared_ptr<TManager> GetGameManager() const { return gameManager_; }

    using ManagerCall = std::function<void(TTable& table, TManager& manager)>;
    // Runs `call` on the main thread with this very table (kept alive even if the
    // container drops it meanwhile, as "result" does) and the game manager of that
    // moment. Any thread.
    void DispatchWith(std::shared_ptr<TTable> table, ManagerCall call) {
        MainThreadGateway::Dispatch([this, table = std::move(table), call = std::move(call)] {
            if (auto manager = GetGameManager()) {
                call(*table, *manager);
            }
        });
    }
    // DispatchWith for a step that must be applied whatever follows it (a start or a
    // refresh answer): a later turn change does not discard it.
    void DispatchKeptWith(std::shared_ptr<TTable> table, ManagerCall call) {
        MainThreadGateway::DispatchKept([this, table = std::move(table), call = std::move(call)] {
            if (auto manager = GetGameManager()) {
                call(*table, *manager);
            }
        });
    }
    // Runs `call` on the main thread with the live table of that moment and the game
    // manager, or not at all when either is gone by then. Any thread (timers).
    void DispatchToManager(const std::string& tableName, ManagerCall call) {
        MainThreadGateway::Dispatch([this, tableName, call = std::move(call)] {
            auto table = GetTable(tableName);
            auto manager = GetGameManager();
            if (table && manager) {
                call(*table, *manager);
            }
        });
    }

    // DispatchToManager under a key: a clock's display, where the latest value is all that
    // matters (ReplacePending), must not queue up behind the session's steps nor hold
    // them back.
    void DispatchKeyedToManager(const std::string& key, const std::string& tableName, ManagerCall call,
                                MainThreadGateway::KeyPolicy policy) {
        MainThreadGateway::DispatchKeyed(
            key,
            [this, tableName, call = std::move(call)] {
                auto table = GetTable(tableName);
                auto manager = GetGameManager();
                if (table && manager) {
                    call(*table, *manager);
                }
            },
            policy);
    }

    QueueManager& Queue() { return queue_; }
    // Advances the queue's frame time; the game scene calls it once per frame.
    void Update(double deltaSeconds) { queue_.Update(deltaSeconds); }

    // IQueueTables
    std::optional<std::string> GetQueueId(const std::string& tableName) const override {
        auto found = tableDict.find(tableName);
        if (found == tableDict.end()) {
            return std::nullopt;
        }
        return found->second.table->queueId;
    }
    void SetQueueId(const std::string& tableName, const std::string& queueId) override {
        if (auto found = tableDict.find(tableName); found != tableDict.end()) {
            found->second.table->queueId = queueId;
            found->second.snapshot->Publish(*found->second.table);
        }
    }

  protected:
    // Clears the previous match, registers `handlers` with the connection framework and
    // stores a copy of `table` under a fresh name, which it returns. The game registers
    // its services and encoders in between (`initializeLocators`).
    template <class InitializeLocators>
    std::string Register(const TTable& table, HandlerTable handlers, InitializeLocators initializeLocators) {
        ClearGameData();
        for (auto& [name, handler] : handlers) {
            handlersDict[std::string(name)] = std::move(handler);
        }
        SessionContainerSupport::RegisterHandlers(handlersDict);
        initializeLocators();
        auto stored = std::make_shared<TTable>(table);
        stored->tableName = stored->gameDefinition.gameId + "-" + SessionContainerSupport::RandomSuffix();
        Entry entry{stored, std::make_shared<TableSnapshot>()};
        entry.snapshot->Publish(*stored);
        const std::string name = stored->tableName;
        tableDict[name] = std::move(entry);
        return name;
    }

  private:
    struct Entry {
        std::shared_ptr<TTable> table;
        std::shared_ptr<TableSnapshot> snapshot;
    };

    HandlerMap handlersDict;
    std::map<std::string, Entry> tableDict;
    std::shared_ptr<TManager> gameManager_;
    QueueManager queue_;
};


template <class TTable, class TManager>
void SessionContainer<TTable, TManager>::ClearGameData() {
    SessionContainerSupport::ShutDownSession();
    Clear();
}

template <class TTable, class TManager>
void SessionContainer<TTable, TManager>::OnApplicationQuit() {
    ClearGameData();
    SessionContainerSupport::LogQuit();
}

}  // namespace Korvell::Session
