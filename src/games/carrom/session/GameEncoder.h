#pragma once

#include <string>
#include <vector>

#include "games/carrom/board/SubmitTurnReport.h"
#include "games/carrom/protocol/CoinVector2.h"

namespace Korvell::Games::Carrom {

struct Table;

// Builds Carrom's outbound frames (name + "#" + the record's JSON) and the REST check-in
// body from a table. The BaseModel fields come from the table (its roundId included);
// "submitTurn" is written with the general writer, so a freestyle table's coin colour
// and a strike that touched no coin are null. Stateless; any thread (timers encode
// "ps#" and "tte#").
class GameEncoder {
  public:
    virtual ~GameEncoder() = default;

    virtual std::string GetCheckInData(const Table& table) const;
    virtual std::string GetGameConnect(const Table& table) const;
    virtual std::string GetHeartbeatMessage(const std::string& heartbeatMsg) const;
    virtual std::string GetGameReConnect(const Table& table) const;
    virtual std::string GetGameRefresh(const Table& table) const;
    virtual std::string GetPS(const Table& table) const;
    virtual std::string GetStartA(const Table& table) const;
    virtual std::string GetTTE(const Table& table) const;
    virtual std::string GetStrikerMoveData(const Table& table, const CoinVector2& position,
                                           const CoinVector2& force) const;
    virtual std::string GetStrikeData(const Table& table, const CoinVector2& position,
                                      const CoinVector2& force) const;
    virtual std::string GetSubmitTurnData(const Table& table, const SubmitTurnReport& report) const;
    virtual std::string GetCloseData(const Table& table) const;
    virtual std::string GetSendMessage(const Table& table, const std::string& emojiId) const;
    virtual std::string GetClientLog(const Table& table, const std::string& data, const std::string& trigger) const;
};

// The real-money and free-table encoders build the same texts.
class RealGameEncoder final : public GameEncoder {};
class PlayGameEncoder final : public GameEncoder {};

}  // namespace Korvell::Games::Carrom
