/*
 * Wires Ludo into the shared session container. InitializeHandlers joins the handler rows common
 * to every game with Ludo's own, installs the session hooks, then hands the table, the handlers
 * and a setup callback to Register, whose result it returns.
 */
#include "games/ludo/session/ApplicationContainer.h"

#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/protocol/ServerProtocolNames.h"
#include "games/ludo/session/EncoderLocator.h"
#include "games/ludo/session/GameEncoder.h"
#include "games/ludo/session/Handlers.h"
#include "games/ludo/session/ServiceLocator.h"
#include "networking/websockets/cookies/CookieManager.h"
#include "session/container/ContainerSessionGame.h"
#include "session/handlers/CommonHandlerRows.h"
#include "session/handlers/CookieAckHandler.h"

namespace Korvell::Games::Ludo {

using N = ServerProtocolNames;

namespace {

// H cannot be deduced through H::Step, so callers name it explicitly; the result is returned as a
// base Handler pointer.
template <class H>
std::shared_ptr<Networking::Websockets::Handler> Make(const char* name, typename H::Step step) {
    return std::make_shared<H>(name, step);
}

}  // namespace

ApplicationContainer& ApplicationContainer::Instance() {
    // Built on the first call, and only once even when several threads race to it.
    static ApplicationContainer container;
    return container;
}

// The base takes the delay table at construction, so the windows are set before handlers are
// registered.
ApplicationContainer::ApplicationContainer() : SessionContainer(LudoDelays()) {}

Session::QueueManager::DelayTable ApplicationContainer::LudoDelays() {
    return {{"start", 1}, {"rcona", 1}};
}

std::string ApplicationContainer::InitializeHandlers(const Table& table) {
    using S = GameService;
    using H = ServiceHandler;
    // The rows every game has, then Ludo's own.
    HandlerTable handlers = Session::CommonHandlerRows<S, ServiceLocator>();
    // The cookie acknowledgement gets a row here although ServerProtocolNames::Handled() omits it,
    // and its handler takes no service step.
    handlers.insert(
        handlers.end(),
        {
            {N::DICEROLLED, Make<H>("DiceRolledBroadcastHandler", &S::ExecuteDiceRolledBroadcast)},
            {N::PAWNMOVED, Make<H>("PawnMovedroadcastHandler", &S::ExecutePawnMovedBroadcast)},
            {N::CLOSEA, Make<H>("CloseAckHandler", &S::ExecuteCloseAck)},
            {N::NODEMISMATCH, Make<H>("NodeMisMatchHandler", &S::ExecuteNodeMisMatch)},
            {Networking::Websockets::Cookies::CookieManager::ProtocolNames::AwsAlbCookieAck,
             std::make_shared<Session::CookieAckHandler>()},
        });
    // The cookie step, Ludo's build configuration and encoders.
    Session::SessionGame::Install(
        std::make_shared<Session::ContainerSessionGame<ApplicationContainer, EncoderLocator, LudoEnvConfig>>(
            Session::ConnectPolicy::CookieStep));
    // The handlers are moved from here, so they must not be read afterwards. The callback fills
    // the services before the encoders.
    return Register(table, std::move(handlers), [] {
        ServiceLocator::InitializeGameServices();
        EncoderLocator::InitializeGameEncoders();
    });
}

}  // namespace Korvell::Games::Ludo
