#pragma once

#include "common/host/GameStatusEventProperties.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Common {

// `data` of a status event: the event, the game, and the game's own properties record
// (the common one, or a game's richer one derived from it).
template <typename Properties>
struct StatusEventDataOf {
    std::string event_name;
    std::string game_name;
    std::string appId;
    Properties event_properties;

    BOOST_DESCRIBE_CLASS(StatusEventDataOf, (), (event_name, game_name, appId, event_properties), (), ())
};

using GameStatusEventData = StatusEventDataOf<GameStatusEventProperties>;

}  // namespace Korvell::Common
