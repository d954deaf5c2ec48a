/*
 * Turns the current table into the texts sent to the server. Small helpers fill a record with the
 * table's common fields, the public methods add what is particular to one message, and
 * Support::Frame or the general writer produces the final text. Nothing is stored between calls,
 * so the result depends on the table and arguments alone, apart from the send time in the client
 * log. The check-in record is shared by the REST body and the connect frame.
 */
#include "games/carrom/session/GameEncoder.h"

#include "common/json/JsonRecord.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/protocol/CheckInEventData.h"
#include "games/carrom/protocol/ConnectEventData.h"
#include "games/carrom/protocol/EventRecords.h"
#include "games/carrom/protocol/GameTypes.h"
#include "games/carrom/protocol/ProtocolNames.h"
#include "games/carrom/protocol/StrikerEventData.h"
#include "games/carrom/protocol/SubmitTurnEventData.h"
#include "games/carrom/session/Table.h"
#include "session/encoding/EncoderSupport.h"
#include "session/envelope/MessageEnvelope.h"
#include "session/protocol/PsEventData.h"

namespace Korvell::Games::Carrom {

namespace {

using Support = Session::EncoderSupport;
using Names = ClientProtocolNames;

// Carrom's BaseModel carries the table's round.
template <class T>
T Model(const Table& table) {
    // Round::FromTable makes the record carry the table's roundId, so a step that changes the
    // round must do so before encoding.
    return Support::FromTable<T>(table, Support::Round::FromTable);
}

// Striker, submit and log records take the turn and the active player once more.
template <class T>
T TurnModel(const Table& table) {
    // T needs activePlayer and turnId members of its own; they are set after the common fields
    // from the same table, so the record describes one turn.
    T record = Model<T>(table);
    record.activePlayer = table.activePlayer;
    record.turnId = table.turnId;
    return record;
}

// One builder serves both GetCheckInData and GetGameConnect, which keeps the REST check-in and the
// check-in inside the connect frame identical for the same table. The module version is added here
// because the shared FillCheckIn does not receive it.
CheckInEventData CheckIn(const Table& table) {
    CheckInEventData data;
    Support::FillCheckIn(data, table);
    data.carromModuleVersion = Support::ModuleVersion();
    return data;
}

// Moving and striking send the same record and differ only in the frame name, so a field added
// here reaches both messages.
std::string StrikerFrame(std::string_view name, const Table& table, const CoinVector2& position,
                    const CoinVector2& force) {
    auto data = TurnModel<StrikerEventData>(table);
    data.strikerPos = position;
    data.strikerForce = force;
    return Support::Frame(name, data);
}

}  // namespace

// Written as bare JSON with no frame name, since it is a REST body and not a channel message.
std::string GameEncoder::GetCheckInData(const Table& table) const {
    return Common::Json::Write(CheckIn(table));
}

std::string GameEncoder::GetGameConnect(const Table& table) const {
    ConnectEventData data;
    // The connect record wraps a complete check-in and also takes values from the active
    // environment configuration, so that configuration must be set before connecting.
    Support::FillConnect(data, CheckIn(table), table, CarromEnvConfig::activeConfig);
    return Support::Frame(Names::Con, data);
}

std::string GameEncoder::GetHeartbeatMessage(const std::string& heartbeatMsg) const {
    // The channel sends its own heartbeat ("G#"); this text is not sent.
    return heartbeatMsg;
}

// The device id is added to the common fields here and in GetGameRefresh; the two differ in record
// type and frame name.
std::string GameEncoder::GetGameReConnect(const Table& table) const {
    auto data = Model<ReconnectEventData>(table);
    data.deviceId = table.deviceInfo.deviceId;
    return Support::Frame(Names::RCon, data);
}

std::string GameEncoder::GetGameRefresh(const Table& table) const {
    auto data = Model<RefreshEventData>(table);
    data.deviceId = table.deviceInfo.deviceId;
    return Support::Frame(Names::Refresh, data);
}

std::string GameEncoder::GetPS(const Table& table) const {
    // Carries just the game id and the player's name, not the common table fields. The id is the
    // one stored by the connect acknowledgement step.
    return Support::Frame(Names::PS, Session::PsEventData{table.gameDefinition.gameId, table.gamePlayer.playerName});
}

std::string GameEncoder::GetStartA(const Table& table) const {
    return Support::Frame(Names::StartA, Model<StartAEventData>(table));
}

std::string GameEncoder::GetTTE(const Table& table) const {
    return Support::Frame(Names::TTE, Model<TTEEventData>(table));
}

std::string GameEncoder::GetStrikerMoveData(const Table& table, const CoinVector2& position,
                                            const CoinVector2& force) const {
    return StrikerFrame(Names::MoveStriker, table, position, force);
}

std::string GameEncoder::GetStrikeData(const Table& table, const CoinVector2& position,
                                       const CoinVector2& force) const {
    return StrikerFrame(Names::Strike, table, position, force);
}

std::string GameEncoder::GetSubmitTurnData(const Table& table, const SubmitTurnReport& report) const {
    auto data = TurnModel<SubmitTurnEventData>(table);
    // Only FreestyleRegular skips the colour; the other types, FreestyleBo3 included, send one.
    // Any assigned type other than White is written as black.
    if (table.gameDefinition.gameType != GameTypes::FreestyleRegular) {
        data.assignedCoin = table.gamePlayer.assignedCoinType == CoinType::White ? "white" : "black";
    }
    data.red = report.red;
    data.striker = report.striker;
    // The score is sent as 0 whatever the report holds; the table's scores come from the server's
    // turn-finished message.
    data.playerScore = 0;
    data.coins = report.coins;
    data.spawnPoses = report.spawnPoses;
    data.firstHitCoin = report.firstHitCoin;
    // Composed by hand because Support::Frame would not go through the general writer, which keeps
    // unset fields as null. With assignedCoin unset on a regular freestyle table, the colour is
    // sent as null.
    return Session::MessageEnvelope::Compose(Names::SUBMITTURN, Common::Json::WriteGeneral(data));
}

std::string GameEncoder::GetCloseData(const Table& table) const {
    return Support::Frame(Names::Close, Model<CloseEventData>(table));
}

std::string GameEncoder::GetSendMessage(const Table& table, const std::string& emojiId) const {
    auto data = Model<SendOrReceiveMessage>(table);
    data.emojiId = emojiId;
    return Support::Frame(Names::SendMessage, data);
}

std::string GameEncoder::GetClientLog(const Table& table, const std::string& text, const std::string& trigger) const {
    auto data = TurnModel<DBLogEventData>(table);
    data.data = text;
    data.trigger = trigger;
    // Stamped at encoding time from the local clock, so a log text encoded late carries the later
    // time.
    data.sendtime = Support::LocalTicksNow();
    return Support::Frame(Names::DB, data);
}

}  // namespace Korvell::Games::Carrom
