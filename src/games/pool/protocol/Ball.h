#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

#include "games/pool/protocol/BallType.h"
#include "games/pool/protocol/JsonVector3.h"

namespace Korvell::Games::Pool {

// The wire record of one ball (shot reports, sync points, the server's end-of-turn
// state). Every field is always written, in this order.
struct Ball {
    std::int32_t id = 0;
    JsonVector3 pos;               // world position
    JsonVector3 rot;               // world orientation, Euler angles in degrees
    JsonVector3 velocity;          // linear velocity, units per second
    JsonVector3 angular_velocity;  // radians per second
    bool isPocketed = false;
    std::int32_t pocketId = 0;
    std::int32_t pocketedSeq = 0;  // order of pocketing within the shot, 0 first
    std::int32_t rackSeqNo = 0;    // 1-based rack slot, assigned by the server
    std::int32_t hitRailCount = 0;
    bool hasHitRail = false;
    std::string type;  // "solid", "stripe", "8ball" or "cue"

    BallType ballType() const { return ParseBallType(type); }
};

BOOST_DESCRIBE_STRUCT(Ball, (),
                      (id, pos, rot, velocity, angular_velocity, isPocketed, pocketId, pocketedSeq, rackSeqNo,
                       hitRailCount, hasHitRail, type))

}  // namespace Korvell::Games::Pool
