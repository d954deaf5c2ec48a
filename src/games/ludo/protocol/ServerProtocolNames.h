#pragma once

#include <span>
#include <string_view>

namespace Korvell::Games::Ludo {

// Names of the messages the game server sends to a Ludo client, written as the
// server writes them. Inbound frames are matched on the lower-cased name, so
// "diceRolled" arrives as "dicerolled"; compare with the lower-cased form or
// ignoring case.
struct ServerProtocolNames {
    static constexpr std::string_view CONA = "cona";
    static constexpr std::string_view G = "g";
    static constexpr std::string_view ERROR = "error";
    static constexpr std::string_view SEATS = "seats";
    static constexpr std::string_view STIME = "stime";
    static constexpr std::string_view START = "start";
    static constexpr std::string_view TURNCHANGE = "turnchange";
    static constexpr std::string_view DICEROLLED = "diceRolled";
    static constexpr std::string_view PAWNMOVED = "pawnMoved";
    static constexpr std::string_view DISCONNECTED = "disconnected";
    static constexpr std::string_view RCONA = "rcona";
    static constexpr std::string_view SEATCANCEL = "seatcancel";
    static constexpr std::string_view RESULT = "result";
    static constexpr std::string_view FRAUD = "fraud";
    static constexpr std::string_view REFRESH = "refresh";
    static constexpr std::string_view CLOSEA = "closea";
    static constexpr std::string_view RF = "rf";  // reconnection failed; the client also raises it itself
    static constexpr std::string_view TURNSKIPPEDA = "turnskippeda";
    static constexpr std::string_view RECEIVEMESSAGE = "receiveMessage";
    // Raised by the client itself from heartbeat counting; body is a decimal integer.
    static constexpr std::string_view NETWORKSTRENGHT = "networkstrength";
    static constexpr std::string_view NODEMISMATCH = "nodeMisMatch";
    // Named for completeness; Ludo registers no handler for it.
    static constexpr std::string_view STATUS = "status";

    // Every name above that Ludo handles (all but STATUS), in the order listed.
    // The cookie acknowledgement belongs to the connection layer and is not here.
    static std::span<const std::string_view> Handled() noexcept;
};

}  // namespace Korvell::Games::Ludo
