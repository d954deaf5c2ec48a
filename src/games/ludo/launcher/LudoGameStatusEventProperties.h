/*
 * Declares the property records of Ludo's status events as a chain: the common properties, then
 * Ludo's stake and table fields, then one record each for the leave-table and theme events. Each
 * record is described to Boost.Describe with its direct base, so generic code can walk both
 * inherited and own members by name.
 */
#pragma once

#include "common/host/GameStatusEventProperties.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvell::Games::Ludo {

// Ludo's status event properties: the common ones, then the stake and the table.
struct LudoGameStatusEventProperties : Common::GameStatusEventProperties {
    // Each derived record declares its own kEventClass, hiding the inherited one; without that, it
    // would go by its parent's name.
    static constexpr std::string_view kEventClass = "LudoGameStatusEvent";

    float entry_fee = 0;
    float winning_amount = 0;
    std::int32_t no_of_players = 0;
    std::string pool_id;
    std::string user_id;
    std::string pool_name;
    std::string player_type;
    std::int32_t no_of_winners = 0;

    void FillFrom(const Common::BaseTable& table, std::string_view eventMessage);
};

// A new field must be added to this list too, or code that walks the description will not see it.
// Members are exposed under their C++ names, so renaming one changes the name such code sees.
BOOST_DESCRIBE_STRUCT(LudoGameStatusEventProperties, (Common::GameStatusEventProperties),
                      (entry_fee, winning_amount, no_of_players, pool_id, user_id, pool_name, player_type,
                       no_of_winners))

// The answer to the quit question: "Y" or "N".
struct LudoLeaveTableStatusEventProperties : LudoGameStatusEventProperties {
    static constexpr std::string_view kEventClass = "LudoLeaveTableStatusEvent";

    // FillFrom does not set this; the event's constructor writes it afterwards.
    std::string leave_table_status;
};

BOOST_DESCRIBE_STRUCT(LudoLeaveTableStatusEventProperties, (LudoGameStatusEventProperties),
                      (leave_table_status))

// The chosen theme's identifier.
struct LudoThemeChangeEventProperties : LudoGameStatusEventProperties {
    static constexpr std::string_view kEventClass = "LudoThemeChangeEvent";

    std::string theme;
};

BOOST_DESCRIBE_STRUCT(LudoThemeChangeEventProperties, (LudoGameStatusEventProperties), (theme))

}  // namespace Korvell::Games::Ludo
