/*
 * Defines how a status event is filled from a table and written as JSON, for any properties record
 * that offers kEventClass and FillFrom.
 */
#pragma once

// The members of StatusEventOf, for the one file per properties record that
// instantiates it.

#include "common/debugger/Debug.h"
#include "common/host/GameStatusEvent.h"
#include "common/json/JsonRecord.h"
#include "common/launch/BaseTable.h"

namespace Korvell::Common {

template <typename Properties>
StatusEventOf<Properties>::StatusEventOf(const BaseTable* table, std::string_view eventName,
                                         std::string_view message) {
    if (table == nullptr) {
        Debugger::Debug::LogError(std::string(Properties::kEventClass) + ": Table is null. could not send:" +
                                  std::string(eventName) + " to platform");
        return;
    }
    data.event_name = std::string(eventName);
    data.game_name = table->gameDefinition.gameName;
    data.appId = table->gameDefinition.appID;
    // The call is bound at compile time to Properties, so a derived record's own FillFrom is used
    // although it is not virtual.
    data.event_properties.FillFrom(*table, message);
    // Set last, so GetData yields JSON only for a filled event.
    built_ = true;
}

template <typename Properties>
std::string StatusEventOf<Properties>::GetData() const {
    return built_ ? Json::Write(*this) : std::string();
}

}  // namespace Korvell::Common
