#include "common/host/GameStatusEvent.h"

#include "common/debugger/Debug.h"
#include "common/json/JsonRecord.h"
#include "common/launch/BaseTable.h"

namespace Korvell::Common {

void GameStatusEventProperties::FillFrom(const BaseTable& table, std::string_view eventMessage) {
    game_name = table.gameDefinition.gameName;
    player_name = table.playerName;
    game_id = table.gameDefinition.gameId;
    channel_name = table.parentAppInfo.channel;
    device_name = table.deviceInfo.deviceName;
    os_version = table.deviceInfo.deviceOSVersion;
    asset_bundle_version = table.gameDefinition.assetBundleVersion;
    nodeIP = table.nodeIp;
    message = std::string(eventMessage);
}

GameStatusEvent::GameStatusEvent(const BaseTable* table, std::string_view eventName,
                                 std::string_view message) {
    if (table == nullptr) {
        Debugger::Debug::LogError("GameStatusEvent: Table is null. could not send:" + std::string(eventName) +
                                  " to platform");
        return;
    }
    data.event_name = std::string(eventName);
    data.game_name = table->gameDefinition.gameName;
    data.appId = table->gameDefinition.appID;
    data.event_properties.FillFrom(*table, message);
    built_ = true;
}

std::string GameStatusEvent::GetData() const {
    return built_ ? Json::Write(*this) : std::string();
}

}  // namespace Korvell::Common
