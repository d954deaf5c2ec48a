#pragma once

#include <boost/describe/class.hpp>

#include "games/pool/protocol/BaseModel.h"
#include "games/pool/protocol/JsonVector3.h"

namespace Korvell::Games::Pool {

// A strike (outbound "strike", inbound "striked").
struct StrikeEventData : BaseModel {
    JsonVector3 cueBallPos;   // at release, not rounded
    JsonVector3 strikeForce;  // the horizontal impulse, not rounded
    JsonVector3 rotation;     // Euler angles of the cue ball, 4 decimals; unused on receipt
    // The world-space offset of the strike point from the cue ball's centre, every
    // component: x and z sideways, y up (a reader that knows only x and y still reads them).
    JsonVector3 spin;
};

BOOST_DESCRIBE_STRUCT(StrikeEventData, (BaseModel), (cueBallPos, strikeForce, rotation, spin))

}  // namespace Korvell::Games::Pool
