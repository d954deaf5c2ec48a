#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Common {

// One player's line in the result record; every field is text.
struct EndGameUser {
    std::string rank;
    std::string name;
    std::string _id;
    std::string pic_url;
    std::string prize;
    std::string status;  // "W" or "L"
    std::string score;
    std::string roundsWon;
    std::string orderId;
};

BOOST_DESCRIBE_STRUCT(EndGameUser, (), (rank, name, _id, pic_url, prize, status, score, roundsWon, orderId))

}  // namespace Korvell::Common
