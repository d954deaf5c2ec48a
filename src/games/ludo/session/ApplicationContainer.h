#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "games/ludo/session/QueueManager.h"
#include "networking/websockets/Handler.h"
#include "session/queue/IQueueTables.h"
#include "session/tables/TableSnapshot.h"

namespace Korvell::Games::Ludo {

struct Table;
class ILudoGameManager;

// Ludo's session container: the table of the running match (kept under its name, the
// game id, "-" and a random number), the message handlers, the command queue and the
// game manager the session reports to. One per process (Instance). Its maps are
// written on the main thread only; timers read tables through their snapshots.
class ApplicationContainer : public Session::IQueueTables {
  public:
    using TableSnapshot = Session::TableSnapshot<Table>;

    static ApplicationContainer& Instance();

    // Stops the previous match (timers, channels), registers the 22 Ludo handlers,
    // the services and encoders, and stores a copy of `table` under a fresh name.
    // Returns that name.
    std::string InitializeHandlers(const Table& table);
    // ThreadMonitors::ShutDownAll, ConnectionManager::CloseAllConnections, then Clear.
    void ClearGameData();
    // Empties the table and handler maps and drops every delayed command.
    void Clear();
    // The game scene's container was deactivated, or the app quits: the session ends.
    void OnDeactivated();
    void OnApplicationQuit();

    std::shared_ptr<Table> GetTable(const std::string& tableName) const;
    // The snapshot timers read; null without the table.
    std::shared_ptr<TableSnapshot> GetSnapshot(const std::string& tableName) const;
    // Republishes the table's snapshot after a change (main thread).
    void Publish(const std::string& tableName);

    const std::map<std::string, std::shared_ptr<Networking::Websockets::Handler>>& handlers() const {
        return handlersDict;
    }

    void SetGameManager(std::shared_ptr<ILudoGameManager> gameManager);
    std::shared_ptr<ILudoGameManager> GetGameManager() const;

    QueueManager& Queue() { return queue_; }
    // Advances the queue's frame time; the game scene calls it once per frame.
    void Update(double deltaSeconds);

    // Session::IQueueTables
    std::optional<std::string> GetQueueId(const std::string& tableName) const override;
    void SetQueueId(const std::string& tableName, const std::string& queueId) override;

  private:
    ApplicationContainer();

    struct Entry {
        std::shared_ptr<Table> table;
        std::shared_ptr<TableSnapshot> snapshot;
    };

    std::map<std::string, std::shared_ptr<Networking::Websockets::Handler>> handlersDict;
    std::map<std::string, Entry> tableDict;
    std::shared_ptr<ILudoGameManager> gameManager_;
    QueueManager queue_;
};

}  // namespace Korvell::Games::Ludo
