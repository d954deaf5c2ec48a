/*
 * Turns a table's current state into the texts a client sends. Each method copies the fields it
 * needs into a record; socket messages then pass through Frame with their protocol name, while the
 * check-in and report bodies are plain JSON from Write. Records built on the shared base start
 * from FromTable, whereas the roll, move and moved-pawn records are filled by hand and take the
 * table's own roundId.
 */
#include "games/ludo/session/GameEncoder.h"

#include <ctime>

#include "common/debugger/Debug.h"
#include "common/json/JsonRecord.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/BaseModel.h"
#include "games/ludo/protocol/CheckInEventData.h"
#include "games/ludo/protocol/ClientProtocolNames.h"
#include "games/ludo/protocol/CloseEventData.h"
#include "games/ludo/protocol/ConnectEventData.h"
#include "games/ludo/protocol/DBLogEventData.h"
#include "games/ludo/protocol/MovePawnData.h"
#include "games/ludo/protocol/PawnMovedAckData.h"
#include "games/ludo/protocol/PsEventData.h"
#include "games/ludo/protocol/ReconnectEventData.h"
#include "games/ludo/protocol/RefreshEventData.h"
#include "games/ludo/protocol/ReportAnIssueData.h"
#include "games/ludo/protocol/RollDiceData.h"
#include "games/ludo/protocol/SendOrReceiveMessage.h"
#include "games/ludo/protocol/StartAEventData.h"
#include "games/ludo/protocol/TTEEventData.h"
#include "session/encoding/EncoderSupport.h"


namespace Korvell::Games::Ludo {

using Common::Json::Write;

namespace {

using Support = Session::EncoderSupport;

// Ludo's BaseModel leaves roundId at 0.
template <class T>
T FromTable(const Table& table) {
    return Support::FromTable<T>(table, Support::Round::Zero);
}

// Shared by the check-in body and the connect message, so both are built from the same check-in
// fields.
CheckInEventData MakeCheckIn(const Table& table) {
    CheckInEventData data;
    Support::FillCheckIn(data, table);
    data.poolId = table.gameDefinition.poolID;
    data.playerState = table.gamePlayer.playerState;
    data.ludoModuleVersion = GameEncoder::ModuleVersion();
    data.playerMode = table.gameDefinition.players;
    return data;
}

template <class T>
std::string Frame(std::string_view name, const T& record) {
    return Support::Frame(name, record);
}

}  // namespace

std::string GameEncoder::ModuleVersion() {
    return Support::ModuleVersion();
}

int64_t GameEncoder::LocalTicksNow() {
    return Support::LocalTicksNow();
}

void GameEncoder::FillBaseModel(BaseModel& model, const Table* table) {
    Support::FillBaseModel(model, table, Support::Round::Zero);
}

std::string GameEncoder::GetCheckInData(const Table& table) const {
    return Write(MakeCheckIn(table));
}

std::string GameEncoder::GetGameConnect(const Table& table) const {
    ConnectEventData data;
    Support::FillConnect(data, MakeCheckIn(table), table, LudoEnvConfig::activeConfig);
    // Repeats the playerState value that MakeCheckIn also puts in the check-in record.
    data.gpsState = table.gamePlayer.playerState;
    return Frame(ClientProtocolNames::Con, data);
}

std::string GameEncoder::GetGameReConnect(const Table& table) const {
    // The shared fields come first, then the device and user ids are set on top. GetGameRefresh
    // follows the same steps under another protocol name.
    auto data = FromTable<ReconnectEventData>(table);
    data.deviceId = table.deviceInfo.deviceId;
    data.userId = table.gamePlayer.userId;
    return Frame(ClientProtocolNames::RCon, data);
}

std::string GameEncoder::GetGameRefresh(const Table& table) const {
    auto data = FromTable<RefreshEventData>(table);
    data.deviceId = table.deviceInfo.deviceId;
    data.userId = table.gamePlayer.userId;
    return Frame(ClientProtocolNames::Refresh, data);
}

std::string GameEncoder::GetStartA(const Table& table) const {
    return Frame(ClientProtocolNames::StartA, FromTable<StartAEventData>(table));
}

std::string GameEncoder::GetRollDice(const Table& table) const {
    RollDiceData data;
    // Names the table's active player, where GetMovePawn names this player; the two agree only
    // while it is this player's turn.
    data.activePlayer = table.activePlayer;
    data.gameId = table.gameDefinition.gameId;
    data.turnId = table.turnId;
    data.roundId = table.roundId;
    return Frame(ClientProtocolNames::RollDice, data);
}

std::string GameEncoder::GetMovePawn(const Table& table, int32_t pawnIndex) const {
    MovePawnData data;
    data.activePlayer = table.gamePlayer.playerName;
    data.gameId = table.gameDefinition.gameId;
    data.turnId = table.turnId;
    // The index goes out unchanged, so choosing a valid pawn is up to the caller.
    data.selectedPawn = pawnIndex;
    data.roundId = table.roundId;
    return Frame(ClientProtocolNames::MovePawn, data);
}

// Player and turn come from the caller and not from the table, so the acknowledgement still names
// the move's own turn if the table has advanced: with turnId 7 passed and table.turnId at 8, it
// sends 7.
std::string GameEncoder::GetPawnMovedAck(const Table& table, const std::string& playerName, int32_t turnId,
                                         int32_t pawnIndex) const {
    PawnMovedAckData data;
    data.activePlayer = playerName;
    data.gameId = table.gameDefinition.gameId;
    data.turnId = turnId;
    data.movedPawnId = pawnIndex;
    data.roundId = table.roundId;
    return Frame(ClientProtocolNames::PawnMovedA, data);
}

std::string GameEncoder::GetTTE(const Table& table) const {
    return Frame(ClientProtocolNames::TTE, FromTable<TTEEventData>(table));
}

std::string GameEncoder::GetPS(const Table& table) const {
    // This message needs just the game id and player name, so they are set directly without
    // FromTable.
    PsEventData data;
    data.gameId = table.gameDefinition.gameId;
    data.playerName = table.gamePlayer.playerName;
    return Frame(ClientProtocolNames::PS, data);
}

std::string GameEncoder::GetCloseData(const Table& table) const {
    return Frame(ClientProtocolNames::Close, FromTable<CloseEventData>(table));
}

std::string GameEncoder::GetSendMessage(const Table& table, const std::string& emojiId) const {
    auto data = FromTable<SendOrReceiveMessage>(table);
    data.emojiId = emojiId;
    return Frame(ClientProtocolNames::SendMessage, data);
}

std::string GameEncoder::GetClientLog(const Table& table, const std::string& data,
                                      const std::string& trigger) const {
    auto record = FromTable<DBLogEventData>(table);
    record.data = data;
    record.trigger = trigger;
    // Stamped while encoding, so it tells when the text was built, not when the logged event
    // happened.
    record.sendtime = LocalTicksNow();
    return Frame(ClientProtocolNames::DB, record);
}

std::string GameEncoder::GetReportData(const Table& table, const std::vector<std::string>& reportFraud,
                                       const std::string& reportIssue, const std::string& comments) const {
    ReportAnIssueData data;
    data.reported_fraud_players = reportFraud;
    data.game_name = table.gameDefinition.gameName;
    // The parameter defaults to an empty string, so leaving it out also gives "No Comment".
    data.comments = comments.empty() ? "No Comment" : comments;
    {
        const std::time_t seconds = std::time(nullptr);
        std::tm local{};
        // localtime_r writes into this call's own buffer; plain localtime may share one static
        // buffer, which concurrent calls could overwrite.
        localtime_r(&seconds, &local);
        char text[64];
        if (std::strftime(text, sizeof text, "%m/%d/%Y %I:%M:%S %p", &local) > 0) {
            data.date_posted = text;
        }
    }
    data.user_id = table.gamePlayer.playerName;
    data.issue_type = reportIssue;
    data.channel = table.parentAppInfo.channel;
    data.game_type = table.gameDefinition.gameType;
    data.game_id = table.gameDefinition.gameId;
    // Uses Write and not Frame because the report goes out as a bare JSON body; the same text is
    // logged and returned.
    std::string json = Write(data);
    Common::Debugger::Debug::LogWarning(" Report : " + json);  // the body carries no token
    return json;
}

}  // namespace Korvell::Games::Ludo
