/*
 * Fills a close request from the table in the constructor and writes it as JSON on demand. The
 * flag built_ links the two steps: it is set last, after the fields are filled, and until then
 * GetData gives empty text.
 */
#include "common/host/CloseClientEventData.h"

#include "common/debugger/Debug.h"
#include "common/host/GameStatusEvents.h"
#include "common/json/JsonRecord.h"
#include "common/launch/BaseTable.h"

namespace Korvell::Common {

CloseClientEventData::CloseClientEventData(const BaseTable* table, std::string_view reason) {
    if (table == nullptr) {
        Debugger::Debug::LogError("GameStatusEvent: Table is null. could not send:" +
                                  std::string(GameStatusEvents::CloseClient) + " to platform");
        // Leaves built_ false, which HostReturn::GoBackToPlatform checks before it starts a
        // delayed send.
        return;
    }
    data.event_name = std::string(GameStatusEvents::CloseClient);
    data.game_name = table->gameDefinition.gameName;
    data.appId = table->gameDefinition.appID;
    data.event_properties.FillFrom(*table, reason);
    built_ = true;
}

std::string CloseClientEventData::GetData() const {
    return built_ ? Json::Write(*this) : std::string();
}

}  // namespace Korvell::Common
