#pragma once

#include <string_view>

#include "session/protocol/ClientProtocolNames.h"
#include "session/protocol/ServerProtocolNames.h"

namespace Korvell::Games::Carrom {

// Carrom's server messages: the shared names and the striker's. Matched lower-cased.
struct ServerProtocolNames : Session::ServerProtocolNames {
    static constexpr std::string_view STRIKERMOVED = "strikermoved";
    static constexpr std::string_view STRIKED = "striked";
    static constexpr std::string_view TURNFINISHED = "turnfinished";
};

// Carrom's client messages: the shared names and the striker's, sent exactly as written.
struct ClientProtocolNames : Session::ClientProtocolNames {
    static constexpr std::string_view MoveStriker = "moveStriker";
    static constexpr std::string_view Strike = "strike";
    static constexpr std::string_view SUBMITTURN = "submitTurn";
};

}  // namespace Korvell::Games::Carrom
