#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "games/pool/protocol/Ball.h"
#include "games/pool/protocol/JsonVector2.h"
#include "games/pool/protocol/JsonVector3.h"

namespace Korvell::Games::Pool {

struct Table;

// Builds every text a Pool client sends: protocol name + "#" + the record as compact
// JSON. The connect, refresh and chat records use the engine writer (every field, in
// order); the others the general writer (an absent value is null). Stateless; safe on
// any thread given a table that is not being changed meanwhile (timers pass a snapshot).
class GameEncoder {
  public:
    virtual ~GameEncoder() = default;

    // The check-in (and reconnection) body: the connect record alone, with winAmount,
    // nodeIP and assetBundleVersion left unset.
    virtual std::string GetCheckInData(const Table& table) const;
    virtual std::string GetGameConnect(const Table& table) const;
    virtual std::string GetGameReConnect(const Table& table) const;
    virtual std::string GetGameRefresh(const Table& table) const;
    virtual std::string GetPS(const Table& table) const;
    virtual std::string GetStartA(const Table& table) const;
    virtual std::string GetTTE(const Table& table) const;
    virtual std::string GetAimChangeData(const Table& table, const JsonVector3& cueBallPos, const JsonVector3& rotation,
                                         float power, const JsonVector2& spin) const;
    virtual std::string GetStrikeData(const Table& table, const JsonVector3& cueBallPos, const JsonVector3& rotation,
                                      const JsonVector3& force, const JsonVector3& spin) const;
    // `ball8` / `ball9` / `firstHitBall` / `ball9SpawnPos`: null where the table has none.
    struct ShotReport {
        std::vector<Ball> poolBalls;
        Ball cueBall;
        std::optional<Ball> ball8;
        std::optional<Ball> ball9;
        std::optional<Ball> firstHitBall;
        bool isRailHitFirst = false;
        JsonVector3 cueBallSpawnPos;
        std::optional<JsonVector3> ball9SpawnPos;
    };
    virtual std::string GetSubmitTurnData(const Table& table, int32_t playingTurnId, const ShotReport& report) const;
    virtual std::string GetSyncData(const Table& table, int32_t playingTurnId, int32_t step,
                                    const std::vector<Ball>& balls) const;
    virtual std::string GetCallPocketData(const Table& table, int32_t pocketId) const;
    virtual std::string GetCloseData(const Table& table) const;
    virtual std::string GetSendMessage(const Table& table, const std::string& emojiId) const;
    // `sendtime` is the local clock in 100-ns ticks since 1 January of year 1.
    virtual std::string GetClientLog(const Table& table, const std::string& data, const std::string& trigger) const;

    // Each component rounded to 4 decimals.
    static Engine::Vector3 GetRoundedVector(Engine::Vector3 vector3);
};

// The encoders of real-money and free tables: the same texts.
class RealGameEncoder final : public GameEncoder {};
class PlayGameEncoder final : public GameEncoder {};

}  // namespace Korvell::Games::Pool
