#pragma once

#include "common/host/GameStatusEventProperties.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Common {

struct GameStatusEventData {
    std::string event_name;
    std::string game_name;
    std::string appId;
    GameStatusEventProperties event_properties;
};

BOOST_DESCRIBE_STRUCT(GameStatusEventData, (), (event_name, game_name, appId, event_properties))

}  // namespace Korvell::Common
