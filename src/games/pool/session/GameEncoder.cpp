/*
 * Turns the current table, plus the values of one event, into the texts the client sends. Most
 * methods follow one path: EncoderSupport fills a record from the table, the method adds what the
 * event brings, and Frame or FrameGeneral puts the protocol name in front. The check-in text goes
 * out without a name, the chat record is filled by hand, and the shot and sync records take their
 * turn from the caller instead of the table.
 */
#include "games/pool/session/GameEncoder.h"

#include <cmath>

#include "common/json/JsonRecord.h"
#include "games/pool/launcher/PoolEnvConfig.h"
#include "games/pool/protocol/AimChangeEventData.h"
#include "games/pool/protocol/CallPocketData.h"
#include "games/pool/protocol/ConnectEventData.h"
#include "games/pool/protocol/EventRecords.h"
#include "games/pool/protocol/ProtocolNames.h"
#include "games/pool/protocol/SendOrReceiveMessage.h"
#include "games/pool/protocol/StrikeEventData.h"
#include "games/pool/protocol/SubmitTurnEventData.h"
#include "games/pool/protocol/SyncEventData.h"
#include "games/pool/session/Table.h"
#include "session/encoding/EncoderSupport.h"

namespace Korvell::Games::Pool {

using Names = ClientProtocolNames;
using Support = Session::EncoderSupport;

namespace {

// The connect record's fields that the check-in body carries too.
ConnectEventData CheckInRecord(const Table& table) {
    // Base of both the check-in and the connect text, so a field filled here shows up in both.
    ConnectEventData data;
    Support::FillCheckIn(data, table);
    data.poolModuleVersion = Support::ModuleVersion();
    return data;
}

// A record on Pool's BaseModel for a turn other than the table's (the struck one).
template <class T>
T ForTurn(const Table& table, int32_t turnId) {
    // The table may already be on the next turn when a shot is reported. With table.turnId at 8
    // and a turnId of 7 the record says 7, because the overwrite comes after the fill.
    auto record = Support::FromTable<T>(table);
    record.turnId = turnId;
    return record;
}

// Works in double so that the scaling does not lose float digits: 1.23456 becomes 12345.6, rounds
// to 12346 and returns as 1.2346. Halves go away from zero, and the result is the float nearest to
// the rounded value.
float Round4(float value) {
    return static_cast<float>(std::round(static_cast<double>(value) * 10000.0) / 10000.0);
}

}  // namespace

std::string GameEncoder::GetCheckInData(const Table& table) const {
    return Common::Json::Write(CheckInRecord(table));
}

std::string GameEncoder::GetGameConnect(const Table& table) const {
    ConnectEventData data = CheckInRecord(table);
    data.winAmount = table.gameDefinition.winAmount;
    data.assetBundleVersion = table.gameDefinition.assetBundleVersion;
    // Without an active config nodeIP stays unset, as it does in the check-in text.
    if (PoolEnvConfig::activeConfig) {
        data.nodeIP = PoolEnvConfig::activeConfig->socketURL;
    }
    return Support::Frame(Names::Con, data);
}

std::string GameEncoder::GetGameReConnect(const Table& table) const {
    auto data = Support::FromTable<ReconnectEventData>(table);
    data.deviceId = table.deviceInfo.deviceId;
    return Support::FrameGeneral(Names::RCon, data);
}

std::string GameEncoder::GetGameRefresh(const Table& table) const {
    auto data = Support::FromTable<RefreshEventData>(table);
    data.deviceId = table.deviceInfo.deviceId;
    return Support::Frame(Names::Refresh, data);
}

std::string GameEncoder::GetPS(const Table& table) const {
    return Support::FrameGeneral(Names::PS, Support::FromTable<PsEventData>(table));
}

std::string GameEncoder::GetStartA(const Table& table) const {
    return Support::FrameGeneral(Names::StartA, Support::FromTable<StartAEventData>(table));
}

std::string GameEncoder::GetTTE(const Table& table) const {
    return Support::FrameGeneral(Names::TTE, Support::FromTable<TTEEventData>(table));
}

// Aim sends a power and a two-part spin, and its rotation goes out in rot; the strike below sends
// a force vector, a three-part spin and rotation.
std::string GameEncoder::GetAimChangeData(const Table& table, const JsonVector3& cueBallPos,
                                          const JsonVector3& rotation, float power, const JsonVector2& spin) const {
    auto data = Support::FromTable<AimChangeEventData>(table);
    data.cueBallPos = cueBallPos;
    data.rot = rotation;
    data.spin = spin;
    data.power = power;
    return Support::FrameGeneral(Names::CueAimChange, data);
}

std::string GameEncoder::GetStrikeData(const Table& table, const JsonVector3& cueBallPos, const JsonVector3& rotation,
                                       const JsonVector3& force, const JsonVector3& spin) const {
    auto data = Support::FromTable<StrikeEventData>(table);
    data.cueBallPos = cueBallPos;
    data.strikeForce = force;
    data.rotation = rotation;
    data.spin = spin;
    return Support::FrameGeneral(Names::Strike, data);
}

std::string GameEncoder::GetSubmitTurnData(const Table& table, int32_t playingTurnId, const ShotReport& report) const {
    auto data = ForTurn<SubmitTurnEventData>(table, playingTurnId);
    data.balls = report.poolBalls;
    data.cueBall = report.cueBall;
    data.ball8 = report.ball8;
    data.ball9 = report.ball9;
    data.firstHitBall = report.firstHitBall;
    data.isRailHitFirst = report.isRailHitFirst;
    data.spawnPos = report.cueBallSpawnPos;
    data.ball9SpawnPos = report.ball9SpawnPos;
    return Support::FrameGeneral(Names::SubmitTurn, data);
}

std::string GameEncoder::GetSyncData(const Table& table, int32_t playingTurnId, int32_t step,
                                     const std::vector<Ball>& balls) const {
    auto data = ForTurn<SyncEventData>(table, playingTurnId);
    data.balls = balls;
    data.step = step;
    return Support::FrameGeneral(Names::Sync, data);
}

std::string GameEncoder::GetCallPocketData(const Table& table, int32_t pocketId) const {
    auto data = Support::FromTable<CallPocketData>(table);
    data.pocketId = pocketId;
    return Support::FrameGeneral(Names::CallPocket, data);
}

std::string GameEncoder::GetCloseData(const Table& table) const {
    return Support::FrameGeneral(Names::Close, Support::FromTable<CloseEventData>(table));
}

std::string GameEncoder::GetSendMessage(const Table& table, const std::string& emojiId) const {
    // Filled by position: the values must keep the record's field order, game id, player name,
    // emoji id, or they land in the wrong fields.
    SendOrReceiveMessage data{table.gameDefinition.gameId, table.gamePlayer.playerName, emojiId};
    return Support::Frame(Names::SendMessage, data);
}

std::string GameEncoder::GetClientLog(const Table& table, const std::string& text, const std::string& trigger) const {
    auto data = Support::FromTable<DBLogEventData>(table);
    data.data = text;
    data.trigger = trigger;
    // Taken when the text is built, so a log that waits before it is sent keeps its own time.
    data.sendtime = Support::LocalTicksNow();
    return Support::FrameGeneral(Names::DB, data);
}

// The encoding methods pass vectors on as they receive them, so rounding is up to the caller,
// before the call.
Engine::Vector3 GameEncoder::GetRoundedVector(Engine::Vector3 vector3) {
    return {Round4(vector3.x), Round4(vector3.y), Round4(vector3.z)};
}

}  // namespace Korvell::Games::Pool
