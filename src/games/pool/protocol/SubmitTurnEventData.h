#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/pool/protocol/Ball.h"
#include "games/pool/protocol/BaseModel.h"
#include "games/pool/protocol/JsonVector3.h"

namespace Korvell::Games::Pool {

// Body of "submitTurn#": one device's report of a shot at rest (turnId is the struck
// turn). Written with the general writer: an absent ball or place is null.
struct SubmitTurnEventData : BaseModel {
    std::vector<Ball> balls;
    Ball cueBall;
    std::optional<Ball> ball8;         // eight-ball tables only
    std::optional<Ball> ball9;         // nine-ball tables only
    std::optional<Ball> firstHitBall;  // none: the cue ball touched no ball
    bool isRailHitFirst = false;
    JsonVector3 spawnPos;                      // a free place for a cue ball in hand
    std::optional<JsonVector3> ball9SpawnPos;  // nine-ball tables only
};

BOOST_DESCRIBE_STRUCT(SubmitTurnEventData, (BaseModel), (balls, cueBall, ball8, ball9, firstHitBall, isRailHitFirst, spawnPos,
                                                            ball9SpawnPos))

}  // namespace Korvell::Games::Pool
