/*
 * Turns incoming websocket commands into work on the Ludo session. ServiceHandler finds the game
 * service by the command's service type and table kind, then runs the one service step it was
 * built with, so its instances differ by name and step, not by class. ErrorHandler only logs.
 * AwsAlbCookieAckHandler answers on the table's channel with the connect or reconnect text and
 * then hides the loading overlay.
 */
#include "games/ludo/session/Handlers.h"

#include <exception>

#include "common/debugger/Debug.h"
#include "common/debugger/LogMasking.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/EncoderLocator.h"
#include "games/ludo/session/GameEncoder.h"
#include "games/ludo/session/ServiceLocator.h"
#include "games/ludo/session/SessionHost.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/IOHandler.h"
#include "session/services/SessionLog.h"

namespace Korvell::Games::Ludo {

using Common::Debugger::Debug;

void ServiceHandler::Handle(const std::shared_ptr<Networking::Websockets::Command>& base) {
    // The cast gives null for a null command as well as for one that is not a GameCommand, so both
    // are dropped here.
    auto command = std::dynamic_pointer_cast<GameCommand>(base);
    if (!command) {
        return;
    }
    try {
        Session::SessionLog::Log([&] {
            return std::string(name_) +
                   " : command : data = " + Common::Debugger::LogMasking::MaskAuthToken(command->data);
        });
        // Runs before the lookup, so its effect stands even when no service is found for the key.
        Prepare(*command);
        auto service = ServiceLocator::GetGameService(command->serviceType, command->isRealTable);
        // GetGameService has already logged the missing key.
        if (!service) {
            return;
        }
        ((*service).*step_)(command);
    } catch (const std::exception& e) {
        Debug::LogError(std::string(name_) + " failed on " + command->protocolName + ": " + e.what());
    } catch (...) {
        // Catches what does not derive from std::exception, which has no message to add, so that
        // it does not reach the caller either.
        Debug::LogError(std::string(name_) + " failed on " + command->protocolName);
    }
}

void ErrorHandler::Handle(const std::shared_ptr<Networking::Websockets::Command>& command) {
    if (command) {
        Debug::Log("ErrorHandler : command : data = " + command->data);
    }
}

void AwsAlbCookieAckHandler::Handle(const std::shared_ptr<Networking::Websockets::Command>& base) {
    auto command = std::dynamic_pointer_cast<GameCommand>(base);
    if (!command) {
        return;
    }
    try {
        auto& connections = Networking::Websockets::ConnectionManager::Instance();
        auto channel = connections.GetIOHandler(command->tableID);
        auto table = ApplicationContainer::Instance().GetTable(command->tableID);
        if (!table) {
            Debug::Log("Null table found for identifier : " + command->tableID);
            return;
        }
        if (!channel) {
            return;
        }
        auto encoder = EncoderLocator::GetGameEncoder(table->gameDefinition.gameType, table->isRealTable);
        if (!encoder) {
            return;
        }
        const std::string message =
            channel->reConnection ? encoder->GetGameReConnect(*table) : encoder->GetGameConnect(*table);
        connections.WriteInitialDataOn(command->tableID, message);
        // Reached only after the write has returned: an early return above or an exception leaves
        // the overlay as it was.
        SessionHost::HideLoadingOverlay();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("AwsAlbCookieAckHandler failed: ") + e.what());
    }
}

}  // namespace Korvell::Games::Ludo
