/*
 * Carries the outcome of a match as mostly text fields plus one entry per player, described by
 * name for the JSON writer.
 */
#pragma once

#include "common/host/EndGameUser.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvell::Common {

// `data` of the result record. Amounts are decimal text in their shortest form.
struct EndGameData {
    std::string winning_amount;
    // Stays empty text unless FromTable is called with withRunnerUp.
    std::string runnerupAmount;
    std::string bet_amount;
    std::string game_id;
    std::string poolID;
    std::string win_reason;
    std::string game_name;
    std::string game_type;
    std::string game_variant;
    std::string result_orientation;
    std::string appId;
    std::int32_t players = 0;
    std::vector<EndGameUser> users;
};

// Boost.Describe reports just the members listed here, so a new field must be added to this list
// as well or code walking the description will not see it.
BOOST_DESCRIBE_STRUCT(EndGameData, (),
                      (winning_amount, runnerupAmount, bet_amount, game_id, poolID, win_reason, game_name,
                       game_type, game_variant, result_orientation, appId, players, users))

}  // namespace Korvell::Common
