#pragma once

#include <boost/describe/class.hpp>

#include "games/pool/protocol/BaseModel.h"
#include "games/pool/protocol/JsonVector2.h"
#include "games/pool/protocol/JsonVector3.h"

namespace Korvell::Games::Pool {

// An aim update (outbound "cueAimChange", inbound "cueAimChanged").
struct AimChangeEventData : BaseModel {
    JsonVector3 cueBallPos;  // not rounded
    JsonVector3 rot;         // Euler angles of the cue ball's rotation, 4 decimals
    JsonVector2 spin;        // the spin widget's value, not rotated
    float power = 0.0f;      // 0..1, 0 while only turning
};

BOOST_DESCRIBE_STRUCT(AimChangeEventData, (BaseModel), (cueBallPos, rot, spin, power))

}  // namespace Korvell::Games::Pool
