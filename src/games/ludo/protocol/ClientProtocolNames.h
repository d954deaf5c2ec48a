#pragma once

#include <string_view>

namespace Korvell::Games::Ludo {

// Names of the messages a Ludo client sends, case-sensitive exactly as the
// server expects them. Each goes out as name + "#" + the record's JSON.
struct ClientProtocolNames {
    static constexpr std::string_view RollDice = "rollDice";
    static constexpr std::string_view MovePawn = "movePawn";
    static constexpr std::string_view PawnMovedA = "pawnMovedA";
    static constexpr std::string_view Con = "con";
    static constexpr std::string_view RCon = "rcon";
    static constexpr std::string_view Refresh = "refresh";
    static constexpr std::string_view StartA = "startA";
    static constexpr std::string_view TTE = "tte";
    static constexpr std::string_view PS = "ps";
    static constexpr std::string_view Close = "close";
    static constexpr std::string_view SendMessage = "sendMessage";
    static constexpr std::string_view DB = "db";
};

}  // namespace Korvell::Games::Ludo
