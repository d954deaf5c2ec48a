/*
 * Turns a service key and a table size into the rules of one match, starting from the struct's
 * defaults and changing what the variant needs.
 */
#include "devserver/ludo/LudoRulesConfig.h"

namespace Korvell::DevServer::Ludo {

std::optional<LudoRulesConfig> LudoRulesConfig::For(std::string_view gameType, int players) {
    if (players != 2 && players != 4)
        return std::nullopt;
    LudoRulesConfig config;
    config.players = players;
    config.winners = players / 2;
    if (gameType == "speed_regular") {
        config.variant = LudoVariant::Speed;
        config.noOfPawnsInBase = 0;
        config.pawnsRequiredToWin = 4;
    } else if (gameType == "classic_regular") {
        config.variant = LudoVariant::Classic;
        config.noOfPawnsInBase = 4;
        // A 2-player classic match needs 2 pawns home and a 4-player one needs 4, while winners is
        // 1 and 2 for the same sizes.
        config.pawnsRequiredToWin = players == 2 ? 2 : 4;
        config.pointsForTile = 0;
    } else {
        return std::nullopt;
    }
    return config;
}

std::string_view GameTypeName(LudoVariant variant) {
    return variant == LudoVariant::Classic ? "classic_regular" : "speed_regular";
}

}  // namespace Korvell::DevServer::Ludo
