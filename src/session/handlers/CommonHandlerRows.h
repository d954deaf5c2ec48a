#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "networking/websockets/Handler.h"
#include "session/handlers/ErrorHandler.h"
#include "session/handlers/ServiceHandler.h"
#include "session/protocol/ServerProtocolNames.h"

namespace Korvell::Session {

using HandlerRow = std::pair<std::string_view, std::shared_ptr<Networking::Websockets::Handler>>;

// One row of a handler table: the inbound name, the handler's log name and its service step.
template <class Service, class Locator, class H = ServiceHandler<Service, Locator>>
HandlerRow MakeHandlerRow(std::string_view name, const char* logName, typename H::Step step) {
    return {name, std::make_shared<H>(logName, step)};
}

// The handlers every game's session has, each by the service step of the same name:
// the connection and its acknowledgements, the seats and the start, turns, the other
// player's messages and disconnection, reconnection and refresh, the result, fraud and
// the network signal. A game's table starts from these rows and adds its own moves.
template <class Service, class Locator>
std::vector<HandlerRow> CommonHandlerRows() {
    using N = ServerProtocolNames;
    using S = Service;
    const auto row = [](std::string_view name, const char* logName,
                        typename ServiceHandler<S, Locator>::Step step) {
        return MakeHandlerRow<S, Locator>(name, logName, step);
    };
    return {
        row(N::CONA, "ConAckHandler", &S::ExecuteConnectAck),
        row(N::G, "GHandler", &S::ExecuteG),
        {N::ERROR, std::make_shared<ErrorHandler>()},
        row(N::SEATS, "SeatsBroadcastHandler", &S::ExecuteSeatsBroadcast),
        row(N::STIME, "STimeBroadcastHandler", &S::ExecuteSTimeBroadcast),
        row(N::START, "GameStartBroadcastHandler", &S::ExecuteGamestartBroadcast),
        row(N::TURNCHANGE, "TurnChangeBroadcastHandler", &S::ExecuteTurnChangeBroadcast),
        row(N::DISCONNECTED, "DisconnectedBroadcastHandler", &S::ExecuteDisconnected),
        row(N::RECEIVEMESSAGE, "ReceiveMessageHandler", &S::ExecuteReceiveMessage),
        row(N::RCONA, "ReconnectAckHandler", &S::ExecuteRConAck),
        row(N::SEATCANCEL, "SeatCancelBroadcastHandler", &S::ExecuteSeatCancel),
        row(N::RESULT, "GameResultBroadcastHandler", &S::ExecuteResultBroadcast),
        row(N::FRAUD, "FraudBroadcastHandler", &S::ExecuteFraud),
        row(N::REFRESH, "RefreshHandler", &S::ExecuteRefresh),
        MakeHandlerRow<S, Locator, ReFailedHandler<S, Locator>>(N::RF, "RFHandler", &S::ExecuteReFailed),
        row(N::TURNSKIPPEDA, "TurnSkippedAckHandler", &S::ExecuteTurnSkippedAck),
        row(N::NETWORKSTRENGHT, "NetworkSignalHandler", &S::ExecuteNetworkSignal),
    };
}

}  // namespace Korvell::Session
