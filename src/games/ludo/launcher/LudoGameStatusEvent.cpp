#include "games/ludo/launcher/LudoGameStatusEvent.h"

#include "common/debugger/Debug.h"
#include "common/json/JsonRecord.h"
#include "common/launch/BaseTable.h"

namespace Korvell::Games::Ludo {
namespace {

template <typename Data>
bool Fill(Data& data, const Common::BaseTable* table, std::string_view className, std::string_view eventName,
          std::string_view message) {
    if (table == nullptr) {
        Common::Debugger::Debug::LogError(std::string(className) + ": Table is null. could not send:" +
                                          std::string(eventName) + " to platform");
        return false;
    }
    data.event_name = std::string(eventName);
    data.game_name = table->gameDefinition.gameName;
    data.appId = table->gameDefinition.appID;
    data.event_properties.FillFrom(*table, message);
    return true;
}

}  // namespace

void LudoGameStatusEventProperties::FillFrom(const Common::BaseTable& table, std::string_view eventMessage) {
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

LudoGameStatusEvent::LudoGameStatusEvent(const Common::BaseTable* table, std::string_view eventName,
                                         std::string_view message)
    : built_(Fill(data, table, "LudoGameStatusEvent", eventName, message)) {}

std::string LudoGameStatusEvent::GetData() const {
    return built_ ? Common::Json::Write(*this) : std::string();
}

LudoLeaveTableStatusEvent::LudoLeaveTableStatusEvent(const Common::BaseTable* table,
                                                     std::string_view eventName, std::string_view status,
                                                     std::string_view message)
    : built_(Fill(data, table, "LudoLeaveTableStatusEvent", eventName, message)) {
    if (built_) {
        data.event_properties.leave_table_status = std::string(status);
    }
}

std::string LudoLeaveTableStatusEvent::GetData() const {
    return built_ ? Common::Json::Write(*this) : std::string();
}

LudoThemeChangeEvent::LudoThemeChangeEvent(const Common::BaseTable* table, std::string_view eventName,
                                           std::string_view theme, std::string_view message)
    : built_(Fill(data, table, "LudoThemeChangeEvent", eventName, message)) {
    if (built_) {
        data.event_properties.theme = std::string(theme);
    }
}

std::string LudoThemeChangeEvent::GetData() const {
    return built_ ? Common::Json::Write(*this) : std::string();
}

}  // namespace Korvell::Games::Ludo
