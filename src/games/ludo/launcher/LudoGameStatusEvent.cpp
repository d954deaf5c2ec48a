/*
 * Fills Ludo's status event properties from a table and adds the one extra field that the
 * leave-table and theme events carry. The event constructors let the shared StatusEventOf base
 * build the event first, then write their own field into the finished data.
 */
#include "games/ludo/launcher/LudoGameStatusEvent.h"

#include "common/host/GameStatusEventOf.h"

namespace Korvell::Common {
// Pairs with the extern template declarations in the header: other units rely on these
// instantiations at link time, so a new properties type used that way needs a line in both places.
template class StatusEventOf<Games::Ludo::LudoGameStatusEventProperties>;
template class StatusEventOf<Games::Ludo::LudoLeaveTableStatusEventProperties>;
template class StatusEventOf<Games::Ludo::LudoThemeChangeEventProperties>;
}  // namespace Korvell::Common

namespace Korvell::Games::Ludo {

void LudoGameStatusEventProperties::FillFrom(const Common::BaseTable& table, std::string_view eventMessage) {
    // The common fields are filled by the base version, which this one hides or overrides and so
    // must call by name.
    Common::GameStatusEventProperties::FillFrom(table, eventMessage);
    const Common::GameDefinition& def = table.gameDefinition;
    entry_fee = def.betAmount;
    winning_amount = def.winAmount;
    no_of_players = def.player_count;
    pool_id = def.poolID;
    user_id = table.userID;
    pool_name = def.poolName;
    player_type = table.playerType;
    no_of_winners = def.numberOfWinners;
}

LudoLeaveTableStatusEvent::LudoLeaveTableStatusEvent(const Common::BaseTable* table,
                                                     std::string_view eventName, std::string_view status,
                                                     std::string_view message)
    : StatusEventOf(table, eventName, message) {
    // Without a table nothing was built, so there are no properties to write the status into.
    if (IsBuilt()) {
        data.event_properties.leave_table_status = std::string(status);
    }
}

LudoThemeChangeEvent::LudoThemeChangeEvent(const Common::BaseTable* table, std::string_view eventName,
                                           std::string_view theme, std::string_view message)
    : StatusEventOf(table, eventName, message) {
    if (IsBuilt()) {
        data.event_properties.theme = std::string(theme);
    }
}

}  // namespace Korvell::Games::Ludo
