#pragma once

#include <boost/describe/class.hpp>

namespace Korvell::Session {

// A body that is a game's BaseModel and nothing more: "startA#" (an applied start),
// "tte#" (this player's turn time ran out) and "close#" (this player leaves). Each game
// passes its own BaseModel (Pool's has no roundId).
template <class BaseModel>
struct TableEventData : BaseModel {
    BOOST_DESCRIBE_CLASS(TableEventData, (BaseModel), (), (), ())
};

}  // namespace Korvell::Session
