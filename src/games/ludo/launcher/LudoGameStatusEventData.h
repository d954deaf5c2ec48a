#pragma once

#include "games/ludo/launcher/LudoGameStatusEventProperties.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// `data` of Ludo's status events: the same four fields as the common status event,
// with Ludo's richer properties.
template <typename Properties>
struct LudoStatusEventDataOf {
    std::string event_name;
    std::string game_name;
    std::string appId;
    Properties event_properties;
};

using LudoGameStatusEventData = LudoStatusEventDataOf<LudoGameStatusEventProperties>;
using LudoLeaveTableStatusEventData = LudoStatusEventDataOf<LudoLeaveTableStatusEventProperties>;
using LudoThemeChangeEventData = LudoStatusEventDataOf<LudoThemeChangeEventProperties>;

BOOST_DESCRIBE_STRUCT(LudoGameStatusEventData, (), (event_name, game_name, appId, event_properties))
BOOST_DESCRIBE_STRUCT(LudoLeaveTableStatusEventData, (), (event_name, game_name, appId, event_properties))
BOOST_DESCRIBE_STRUCT(LudoThemeChangeEventData, (), (event_name, game_name, appId, event_properties))

}  // namespace Korvell::Games::Ludo
