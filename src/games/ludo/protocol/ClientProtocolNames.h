#pragma once

#include <string_view>

#include "session/protocol/ClientProtocolNames.h"

namespace Korvell::Games::Ludo {

// Names of the messages a Ludo client sends, case-sensitive exactly as the
// server expects them. Each goes out as name + "#" + the record's JSON.
struct ClientProtocolNames : Session::ClientProtocolNames {
    static constexpr std::string_view RollDice = "rollDice";
    static constexpr std::string_view MovePawn = "movePawn";
    static constexpr std::string_view PawnMovedA = "pawnMovedA";
};

}  // namespace Korvell::Games::Ludo
