/*
 * Copies player, device and match details from the table into the common properties, and compiles
 * the common status event.
 */
#include "common/host/GameStatusEventOf.h"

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

// Pairs with the extern template declaration in GameStatusEvent.h; without it, users of
// GameStatusEvent would not link.
template class StatusEventOf<GameStatusEventProperties>;

}  // namespace Korvell::Common
