#pragma once

#include <string_view>

namespace Korvell::Session {

// Names of the messages every game's client sends, case-sensitive exactly as the
// server expects them. Each goes out as name + "#" + the record's JSON. A game's own
// table derives from this one and adds its moves.
struct ClientProtocolNames {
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

}  // namespace Korvell::Session
