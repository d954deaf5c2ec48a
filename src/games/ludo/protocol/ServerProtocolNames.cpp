/*
 * Supplies the list of inbound message names that Ludo handles, as a view over one constant array.
 */
#include "games/ludo/protocol/ServerProtocolNames.h"

#include <array>

namespace Korvell::Games::Ludo {

std::span<const std::string_view> ServerProtocolNames::Handled() noexcept {
    using N = ServerProtocolNames;
    // Static storage keeps the returned span valid after the call. The size must match the list: a
    // surplus name fails to compile, a shortfall leaves empty names.
    static constexpr std::array<std::string_view, 21> kHandled{
        N::CONA,        N::G,          N::ERROR,        N::SEATS,          N::STIME,
        N::START,       N::TURNCHANGE, N::DICEROLLED,   N::PAWNMOVED,      N::DISCONNECTED,
        N::RCONA,       N::SEATCANCEL, N::RESULT,       N::FRAUD,          N::REFRESH,
        N::CLOSEA,      N::RF,         N::TURNSKIPPEDA, N::RECEIVEMESSAGE, N::NETWORKSTRENGHT,
        N::NODEMISMATCH};
    return kHandled;
}

}  // namespace Korvell::Games::Ludo
