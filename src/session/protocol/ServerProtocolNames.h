#pragma once

#include <string_view>

namespace Korvell::Session {

// Names of the server messages every game's session receives, written as the server
// writes them. Inbound frames are matched on the lower-cased name, so handler tables
// are keyed by the lower-cased form. A game's own name table derives from this one and
// adds its moves.
struct ServerProtocolNames {
    static constexpr std::string_view CONA = "cona";
    static constexpr std::string_view G = "g";
    static constexpr std::string_view ERROR = "error";
    static constexpr std::string_view SEATS = "seats";
    static constexpr std::string_view STIME = "stime";
    static constexpr std::string_view START = "start";
    static constexpr std::string_view TURNCHANGE = "turnchange";
    static constexpr std::string_view DISCONNECTED = "disconnected";
    static constexpr std::string_view RCONA = "rcona";
    static constexpr std::string_view SEATCANCEL = "seatcancel";
    static constexpr std::string_view RESULT = "result";
    static constexpr std::string_view FRAUD = "fraud";
    static constexpr std::string_view REFRESH = "refresh";
    static constexpr std::string_view RF = "rf";  // reconnection failed; the client also raises it itself
    static constexpr std::string_view TURNSKIPPEDA = "turnskippeda";
    static constexpr std::string_view RECEIVEMESSAGE = "receiveMessage";
    // Raised by the client itself from heartbeat counting; body is a decimal integer.
    static constexpr std::string_view NETWORKSTRENGHT = "networkstrength";
    static constexpr std::string_view STATUS = "status";
};

}  // namespace Korvell::Session
