#include "games/carrom/session/ApplicationContainer.h"

#include "common/debugger/Debug.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/protocol/ProtocolNames.h"
#include "games/carrom/session/EncoderLocator.h"
#include "games/carrom/session/GameEncoder.h"
#include "games/carrom/session/GameService.h"
#include "games/carrom/session/ServiceLocator.h"
#include "session/container/ContainerSessionGame.h"
#include "session/handlers/ErrorHandler.h"
#include "session/handlers/ServiceHandler.h"

namespace Korvell::Games::Carrom {

namespace {

using Handler = Session::ServiceHandler<CarromService, ServiceLocator>;
using RFHandler = Session::ReFailedHandler<CarromService, ServiceLocator>;
using SessionGame = Session::ContainerSessionGame<ApplicationContainer, EncoderLocator, CarromEnvConfig>;

// One row of the handler table: the handler's log name and its service step.
template <class H = Handler>
std::shared_ptr<Networking::Websockets::Handler> Row(const char* name, Handler::Step step) {
    return std::make_shared<H>(name, step);
}

}  // namespace

ApplicationContainer& ApplicationContainer::Instance() {
    static ApplicationContainer container;
    return container;
}

ApplicationContainer::ApplicationContainer() : SessionContainer(CarromDelays()) {}

Session::QueueManager::DelayTable ApplicationContainer::CarromDelays() {
    return {{"turnfinished", 1}, {"rcona", 1}};
}

std::string ApplicationContainer::InitializeHandlers(const Table& table) {
    using N = ServerProtocolNames;
    using S = CarromService;
    // Keyed by the lower-cased names, as inbound names are matched.
    HandlerTable handlers{
        {N::CONA, Row("ConAckHandler", &S::ExecuteConnectAck)},
        {N::G, Row("GHandler", &S::ExecuteG)},
        {N::ERROR, std::make_shared<Session::ErrorHandler>()},
        {N::SEATS, Row("SeatsBroadcastHandler", &S::ExecuteSeatsBroadcast)},
        {N::STIME, Row("STimeBroadcastHandler", &S::ExecuteSTimeBroadcast)},
        {N::START, Row("GameStartBroadcastHandler", &S::ExecuteGamestartBroadcast)},
        {N::STATUS, Row("StatusBroadcastHandler", &S::ExecuteStatusBroadcast)},
        {N::TURNCHANGE, Row("TurnChangeBroadcastHandler", &S::ExecuteTurnChangeBroadcast)},
        {N::STRIKERMOVED, Row("StrikerMovedBroadcastHandler", &S::ExecuteMoveStriker)},
        {N::STRIKED, Row("StrikedBroadcastHandler", &S::ExecuteStriked)},
        {N::TURNFINISHED, Row("TurnFinishedBroadcastHandler", &S::ExecuteTurnFinished)},
        {N::DISCONNECTED, Row("DisconnectedBroadcastHandler", &S::ExecuteDisconnected)},
        {N::RECEIVEMESSAGE, Row("ReceiveMessageHandler", &S::ExecuteReceiveMessage)},
        {N::RCONA, Row("ReconnectAckHandler", &S::ExecuteRConAck)},
        {N::SEATCANCEL, Row("SeatCancelBroadcastHandler", &S::ExecuteSeatCancel)},
        {N::RESULT, Row("GameResultBroadcastHandler", &S::ExecuteResultBroadcast)},
        {N::FRAUD, Row("FraudBroadcastHandler", &S::ExecuteFraud)},
        {N::REFRESH, Row("RefreshHandler", &S::ExecuteRefresh)},
        {N::RF, Row<RFHandler>("RFHandler", &S::ExecuteReFailed)},
        {N::TURNSKIPPEDA, Row("TurnSkippedAckHandler", &S::ExecuteTurnSkippedAck)},
        {N::NETWORKSTRENGHT, Row("NetworkSignalHandler", &S::ExecuteNetworkSignal)},
    };
    Session::SessionGame::Install(std::make_shared<SessionGame>(Session::ConnectPolicy::Immediate));
    Common::Debugger::Debug::Log("InitializeHandlers");
    return Register(table, std::move(handlers), [] {
        ServiceLocator::InitializeGameServices();
        EncoderLocator::InitializeGameEncoders();
    });
}

}  // namespace Korvell::Games::Carrom
