#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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

    // The check-in fields every game's record shares, from the table: the game
    // definition's token, id, type (`gametype`) and stake, the game player (id, name,
    // picture as `profilePic`, chips as `playerBalance`), the device and the parent app.
    // The game adds its own fields (its module version among them).
    template <class Record, class Table>
    static void FillCheckIn(Record& data, const Table& table) {
        const auto& def = table.gameDefinition;
        data.authToken = def.authToken;
        data.gameId = def.gameId;
        data.gametype = def.gameType;
        data.betAmount = def.betAmount;
        data.userId = table.gamePlayer.userId;
        data.playerName = table.gamePlayer.playerName;
        data.profilePic = table.gamePlayer.profilePicture;
        data.playerBalance = table.gamePlayer.chips;
        data.deviceId = table.deviceInfo.deviceId;
        data.deviceOSVersion = table.deviceInfo.deviceOSVersion;
        data.deviceName = table.deviceInfo.deviceName;
        data.channel = table.parentAppInfo.channel;
        data.parentAppEnvironment = table.parentAppInfo.parentAppEnvironment;
        data.parentAppVersionNumber = table.parentAppInfo.parentAppVersionNumber;
    }

    // The connect record ("con#"): the check-in record given, then the real amount and
    // content version and the game server's address (empty without a configuration).
    template <class Record, class CheckIn, class Table, class Config>
    static void FillConnect(Record& data, CheckIn checkIn, const Table& table, const Config& activeConfig) {
        static_cast<CheckIn&>(data) = std::move(checkIn);
        data.winAmount = table.gameDefinition.winAmount;
        data.assetBundleVersion = table.gameDefinition.assetBundleVersion;
        if (activeConfig) {
            data.nodeIP = activeConfig->socketURL;
        }
    }

    // The module's own version text.
    static std::string ModuleVersion();
    // 100-ns ticks since 0001-01-01 of the local wall clock.
    static int64_t LocalTicksNow();

  private:
    static void LogNoTable();
};

}  // namespace Korvell::Session
