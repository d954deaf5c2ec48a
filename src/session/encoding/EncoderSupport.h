#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/json/JsonRecord.h"
#include "session/envelope/MessageEnvelope.h"

namespace Korvell::Session {

// What every game's encoder is made of: the frame (name + "#" + compact JSON), the
// BaseModel filled from a table, the clock and version values. Stateless; any thread.
class EncoderSupport {
  public:
    // Whether a game's BaseModel takes roundId from the table (Carrom) or leaves it 0 (Ludo).
    enum class Round { FromTable, Zero };

    template <class T>
    static std::string Frame(std::string_view name, const T& record) {
        return MessageEnvelope::Compose(name, Common::Json::Write(record));
    }
    // The same with the general writer: an empty optional is written as null.
    template <class T>
    static std::string FrameGeneral(std::string_view name, const T& record) {
        return MessageEnvelope::Compose(name, Common::Json::WriteGeneral(record));
    }

    // Fills the shared fields from a table; with no table logs "Table cannot be null."
    // and leaves them empty. A model without roundId (Pool) skips it.
    template <class Model, class Table>
    static void FillBaseModel(Model& model, const Table* table, Round round = Round::Zero) {
        if (!table) {
            LogNoTable();
            return;
        }
        model.gameId = table->gameDefinition.gameId;
        model.turnId = table->turnId;
        if constexpr (requires { model.roundId = table->roundId; }) {
            if (round == Round::FromTable) {
                model.roundId = table->roundId;
            }
        }
        model.activePlayer = table->activePlayer;
        model.playerName = table->gamePlayer.playerName;
    }

    // A BaseModel-derived record built from a table, with gameId and playerName set again
    // from the game definition and the game player.
    template <class T, class Table>
    static T FromTable(const Table& table, Round round = Round::Zero) {
        T record{};
        FillBaseModel(record, &table, round);
        record.gameId = table.gameDefinition.gameId;
        record.playerName = table.gamePlayer.playerName;
        return record;
    }

    // The module's own version text.
    static std::string ModuleVersion();
    // 100-ns ticks since 0001-01-01 of the local wall clock.
    static int64_t LocalTicksNow();

  private:
    static void LogNoTable();
};

}  // namespace Korvell::Session
