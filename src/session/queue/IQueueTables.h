#pragma once

#include <optional>
#include <string>

namespace Korvell::Session {

// What the command queue needs to know about the game's tables: whether a table is
// still there, and its current queue epoch. Implemented by each game's container.
// Main thread.
class IQueueTables {
  public:
    virtual ~IQueueTables() = default;
    // The table's queueId, or nullopt when no table of that name exists.
    virtual std::optional<std::string> GetQueueId(const std::string& tableName) const = 0;
    // Sets the table's queueId; does nothing without the table.
    virtual void SetQueueId(const std::string& tableName, const std::string& queueId) = 0;
};

}  // namespace Korvell::Session
