#pragma once

#include <string_view>

#include "session/protocol/ClientProtocolNames.h"
#include "session/protocol/ServerProtocolNames.h"

namespace Korvell::Games::Pool {

// Pool's server messages: the shared ones and the table's own, written as the server
// writes them (handlers are keyed by the lower-cased form).
struct ServerProtocolNames : Session::ServerProtocolNames {
    static constexpr std::string_view POCKETCALLED = "pocketCalled";
    static constexpr std::string_view CUEAIMCHANGED = "cueAimChanged";
    static constexpr std::string_view STRIKED = "striked";
    static constexpr std::string_view SYNCED = "synced";
    static constexpr std::string_view TURNFINISHED = "turnfinished";
};

// Pool's client messages, sent exactly as written.
struct ClientProtocolNames : Session::ClientProtocolNames {
    static constexpr std::string_view CueAimChange = "cueAimChange";
    static constexpr std::string_view Strike = "strike";
    static constexpr std::string_view SubmitTurn = "submitTurn";
    static constexpr std::string_view Sync = "sync";
    static constexpr std::string_view CallPocket = "callPocket";
};

}  // namespace Korvell::Games::Pool
