/*
 * Sets up a Carrom match on the shared session container. InitializeHandlers joins the rows common
 * to every game with Carrom's four, installs the session hooks, and passes the table, the rows and
 * a registry-filling callback to Register, whose return value is the table's stored name. Each row
 * ties a protocol name to a CarromService member, so an arriving message reaches the service
 * chosen through ServiceLocator.
 */
#include "games/carrom/session/ApplicationContainer.h"

#include "common/debugger/Debug.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/protocol/ProtocolNames.h"
#include "games/carrom/session/EncoderLocator.h"
#include "games/carrom/session/GameEncoder.h"
#include "games/carrom/session/GameService.h"
#include "games/carrom/session/ServiceLocator.h"
#include "session/container/ContainerSessionGame.h"
#include "session/handlers/CommonHandlerRows.h"
#include "session/handlers/ServiceHandler.h"

namespace Korvell::Games::Carrom {

namespace {

using Handler = Session::ServiceHandler<CarromService, ServiceLocator>;
using SessionGame = Session::ContainerSessionGame<ApplicationContainer, EncoderLocator, CarromEnvConfig>;

// One row of the handler table: the handler's log name and its service step.
std::shared_ptr<Networking::Websockets::Handler> Row(const char* name, Handler::Step step) {
    return std::make_shared<Handler>(name, step);
}

}  // namespace

ApplicationContainer& ApplicationContainer::Instance() {
    // Built on the first call, and the language guarantees that concurrent first calls construct
    // it once; timer threads reach the same object through here.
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
    // The rows every game has, then Carrom's own (matched by their lower-cased names).
    HandlerTable handlers = Session::CommonHandlerRows<S, ServiceLocator>();
    // Appended after the common rows, so the order of the combined table is common first, Carrom
    // second.
    handlers.insert(handlers.end(),
                    {
                        {N::STATUS, Row("StatusBroadcastHandler", &S::ExecuteStatusBroadcast)},
                        {N::STRIKERMOVED, Row("StrikerMovedBroadcastHandler", &S::ExecuteMoveStriker)},
                        {N::STRIKED, Row("StrikedBroadcastHandler", &S::ExecuteStriked)},
                        {N::TURNFINISHED, Row("TurnFinishedBroadcastHandler", &S::ExecuteTurnFinished)},
                    });
    Session::SessionGame::Install(std::make_shared<SessionGame>(Session::ConnectPolicy::Immediate));
    Common::Debugger::Debug::Log("InitializeHandlers");
    // Services and encoders are filled by a callback, which leaves the moment to Register. The
    // rows are moved, so handlers must not be read after this call.
    return Register(table, std::move(handlers), [] {
        ServiceLocator::InitializeGameServices();
        EncoderLocator::InitializeGameEncoders();
    });
}

}  // namespace Korvell::Games::Carrom
