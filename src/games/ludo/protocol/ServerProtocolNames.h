#pragma once

#include <span>
#include <string_view>

#include "session/protocol/ServerProtocolNames.h"

namespace Korvell::Games::Ludo {

// Names of the messages the game server sends to a Ludo client, written as the
// server writes them. Inbound frames are matched on the lower-cased name, so
// "diceRolled" arrives as "dicerolled"; compare with the lower-cased form or
// ignoring case.
struct ServerProtocolNames : Session::ServerProtocolNames {
    static constexpr std::string_view DICEROLLED = "diceRolled";
    static constexpr std::string_view PAWNMOVED = "pawnMoved";
    static constexpr std::string_view CLOSEA = "closea";
    static constexpr std::string_view NODEMISMATCH = "nodeMisMatch";
    // Every name Ludo handles (all but STATUS, for which Ludo registers no handler).
    // The cookie acknowledgement belongs to the connection layer and is not here.
    static std::span<const std::string_view> Handled() noexcept;
};

}  // namespace Korvell::Games::Ludo
