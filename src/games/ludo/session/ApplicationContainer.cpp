#include "games/ludo/session/ApplicationContainer.h"

#include "common/debugger/Debug.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/ServerProtocolNames.h"
#include "games/ludo/session/EncoderLocator.h"
#include "games/ludo/session/Handlers.h"
#include "games/ludo/session/ILudoGameManager.h"
#include "games/ludo/session/ServiceLocator.h"
#include "networking/threads/AppCommon.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/ApplicationContext.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/cookies/CookieManager.h"

namespace Korvell::Games::Ludo {

using Common::Debugger::Debug;
using N = ServerProtocolNames;

ApplicationContainer& ApplicationContainer::Instance() {
    static ApplicationContainer container;
    return container;
}

ApplicationContainer::ApplicationContainer() : queue_(*this) {}

std::string ApplicationContainer::InitializeHandlers(const Table& table) {
    ClearGameData();

    auto add = [this](std::string_view name, std::shared_ptr<Networking::Websockets::Handler> handler) {
        handlersDict[std::string(name)] = std::move(handler);
    };
    add(N::CONA, std::make_shared<ConAckHandler>());
    add(N::G, std::make_shared<GHandler>());
    add(N::ERROR, std::make_shared<ErrorHandler>());
    add(N::SEATS, std::make_shared<SeatsBroadcastHandler>());
    add(N::STIME, std::make_shared<STimeBroadcastHandler>());
    add(N::START, std::make_shared<GameStartBroadcastHandler>());
    add(N::TURNCHANGE, std::make_shared<TurnChangeBroadcastHandler>());
    add(N::DICEROLLED, std::make_shared<DiceRolledBroadcastHandler>());
    add(N::PAWNMOVED, std::make_shared<PawnMovedroadcastHandler>());
    add(N::DISCONNECTED, std::make_shared<DisconnectedBroadcastHandler>());
    add(N::RCONA, std::make_shared<ReconnectAckHandler>());
    add(N::SEATCANCEL, std::make_shared<SeatCancelBroadcastHandler>());
    add(N::RESULT, std::make_shared<GameResultBroadcastHandler>());
    add(N::FRAUD, std::make_shared<FraudBroadcastHandler>());
    add(N::REFRESH, std::make_shared<RefreshHandler>());
    add(N::CLOSEA, std::make_shared<CloseAckHandler>());
    add(N::RF, std::make_shared<RFHandler>());
    add(N::TURNSKIPPEDA, std::make_shared<TurnSkippedAckHandler>());
    add(N::RECEIVEMESSAGE, std::make_shared<ReceiveMessageHandler>());
    add(N::NETWORKSTRENGHT, std::make_shared<NetworkSignalHandler>());
    add(N::NODEMISMATCH, std::make_shared<NodeMisMatchHandler>());
    add(Networking::Websockets::Cookies::CookieManager::ProtocolNames::AwsAlbCookieAck,
        std::make_shared<AwsAlbCookieAckHandler>());

    Debug::Log("InitializeHandlers");
    Networking::Websockets::ApplicationContext::CreateHandlers(handlersDict);
    ServiceLocator::InitializeGameServices();
    EncoderLocator::InitializeGameEncoders();

    auto stored = std::make_shared<Table>(table);
    stored->tableName = stored->gameDefinition.gameId + "-" +
                        std::to_string(Networking::Websockets::AppCommon::GetRandomNumber());
    Entry entry{stored, std::make_shared<TableSnapshot>()};
    entry.snapshot->Publish(*stored);
    const std::string name = stored->tableName;
    tableDict[name] = std::move(entry);
    return name;
}

void ApplicationContainer::ClearGameData() {
    Networking::Websockets::ThreadMonitors::Instance().ShutDownAll();
    Networking::Websockets::ConnectionManager::Instance().CloseAllConnections();
    Clear();
}

void ApplicationContainer::Clear() {
    tableDict.clear();
    handlersDict.clear();
    queue_.StopDelayedCommands();
}

void ApplicationContainer::OnDeactivated() {
    ClearGameData();
}

void ApplicationContainer::OnApplicationQuit() {
    ClearGameData();
    Debug::Log("ApplicationContainer - OnApplicationQuit: ClearGameData");
}

std::shared_ptr<Table> ApplicationContainer::GetTable(const std::string& tableName) const {
    auto found = tableDict.find(tableName);
    return found == tableDict.end() ? nullptr : found->second.table;
}

std::shared_ptr<ApplicationContainer::TableSnapshot> ApplicationContainer::GetSnapshot(
    const std::string& tableName) const {
    auto found = tableDict.find(tableName);
    return found == tableDict.end() ? nullptr : found->second.snapshot;
}

void ApplicationContainer::Publish(const std::string& tableName) {
    if (auto found = tableDict.find(tableName); found != tableDict.end()) {
        found->second.snapshot->Publish(*found->second.table);
    }
}

void ApplicationContainer::SetGameManager(std::shared_ptr<ILudoGameManager> gameManager) {
    gameManager_ = std::move(gameManager);
}

std::shared_ptr<ILudoGameManager> ApplicationContainer::GetGameManager() const {
    return gameManager_;
}

void ApplicationContainer::Update(double deltaSeconds) {
    queue_.Update(deltaSeconds);
}

std::optional<std::string> ApplicationContainer::GetQueueId(const std::string& tableName) const {
    auto found = tableDict.find(tableName);
    if (found == tableDict.end()) {
        return std::nullopt;
    }
    return found->second.table->queueId;
}

void ApplicationContainer::SetQueueId(const std::string& tableName, const std::string& queueId) {
    if (auto found = tableDict.find(tableName); found != tableDict.end()) {
        found->second.table->queueId = queueId;
        found->second.snapshot->Publish(*found->second.table);
    }
}

}  // namespace Korvell::Games::Ludo
