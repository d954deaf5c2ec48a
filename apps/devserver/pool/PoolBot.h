#pragma once

#include <optional>
#include <vector>

#include "devserver/pool/PoolRules.h"
#include "devserver/pool/PoolTableState.h"
#include "games/pool/protocol/StrikeEventData.h"

namespace Korvell::DevServer::Pool {

// The choices of a server-side Pool player. Pure: it reads the rules and the last
// known ball state, and the caller supplies every random draw.
class PoolBot {
  public:
    // One bot shot: what it aims at, whether luck pockets it and where, and the strike.
    struct Plan {
        std::optional<Wire::Ball> target;
        bool pocket = false;
        int pocketId = 1;
        Wire::JsonVector3 cueBall;
        Wire::StrikeEventData strike;  // the shot fields only; the caller fills the table's
    };

    // The impulse of every bot strike, in the cue's units (about 60 % of a full cue).
    static constexpr float kStrikeImpulse = 30.0f;

    // The shot of the active bot: `luck` in [0, 1) below `pocketChance` pockets the
    // target, in `pocketId` (also the pocket it calls when on the eight).
    static Plan MakePlan(const PoolRules& rules, const PoolTableState& table, double luck, double pocketChance,
                         int pocketId);
    // The ball to aim at: the lowest-numbered legal target among `balls` that is not
    // pocketed; nullopt when none of them is known.
    static std::optional<Wire::Ball> ChooseTarget(const PoolRules& rules, const std::vector<Wire::Ball>& balls);
    // A strike straight from the cue ball at the target (level, no spin); with no
    // target, along the table's long axis.
    static Wire::StrikeEventData Aim(const Wire::JsonVector3& cueBall, const std::optional<Wire::Ball>& target);
    // The bot's report of its shot, made from `base` (what the watching device saw, or
    // the last known state): the target is taken as the first ball hit, and when
    // `pocketTarget` it goes down in `pocketId` after anything the physics pocketed.
    static ShotReport Report(ShotReport base, const std::optional<Wire::Ball>& target, bool pocketTarget, int pocketId);
};

}  // namespace Korvell::DevServer::Pool
