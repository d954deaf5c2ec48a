#pragma once

#include "games/ludo/protocol/BaseModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvell::Games::Ludo {

struct Table;

// Builds every text a Ludo client sends: protocol name + "#" + the record as compact
// JSON (fields in declaration order, inherited first), or the record's JSON alone for
// the REST bodies. Stateless; safe on any thread given a table that is not being
// changed meanwhile (timers pass a snapshot).
class GameEncoder {
  public:
    virtual ~GameEncoder() = default;

    virtual std::string GetCheckInData(const Table& table) const;
    virtual std::string GetGameConnect(const Table& table) const;
    virtual std::string GetGameReConnect(const Table& table) const;
    virtual std::string GetGameRefresh(const Table& table) const;
    virtual std::string GetStartA(const Table& table) const;
    virtual std::string GetRollDice(const Table& table) const;
    virtual std::string GetMovePawn(const Table& table, int32_t pawnIndex) const;
    virtual std::string GetPawnMovedAck(const Table& table, const std::string& playerName, int32_t turnId,
                                        int32_t pawnIndex) const;
    virtual std::string GetTTE(const Table& table) const;
    virtual std::string GetPS(const Table& table) const;
    virtual std::string GetCloseData(const Table& table) const;
    virtual std::string GetSendMessage(const Table& table, const std::string& emojiId) const;
    // `sendtime` is the local clock in 100-ns ticks since 1 January of year 1.
    virtual std::string GetClientLog(const Table& table, const std::string& data,
                                     const std::string& trigger) const;
    // `reportFraud`: names of the reported players; `reportIssue`: the issue label;
    // `comments`: the player's text ("No Comment" when empty).
    virtual std::string GetReportData(const Table& table, const std::vector<std::string>& reportFraud,
                                      const std::string& reportIssue, const std::string& comments = {}) const;

    // The module's own version text, carried as ludoModuleVersion.
    static std::string ModuleVersion();
    // 100-ns ticks since 0001-01-01 of the local wall clock.
    static int64_t LocalTicksNow();

    // Fills the shared fields from a table; with no table logs "Table cannot be null."
    static void FillBaseModel(BaseModel& model, const Table* table);
};

}  // namespace Korvell::Games::Ludo
