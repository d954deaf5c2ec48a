#pragma once

#include <boost/describe/class.hpp>

#include "games/carrom/protocol/BaseModel.h"
#include "games/carrom/protocol/CoinVector2.h"

namespace Korvell::Games::Carrom {

// Body of "moveStriker#"/"strike#" and of the server's "strikermoved"/"striked":
// where the striker stands and its pull.
struct StrikerEventData : BaseModel {
    CoinVector2 strikerPos;
    CoinVector2 strikerForce;

    BOOST_DESCRIBE_CLASS(StrikerEventData, (BaseModel), (strikerPos, strikerForce), (), ())
};

}  // namespace Korvell::Games::Carrom
