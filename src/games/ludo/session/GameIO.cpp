/*
 * Opens a table's WebSocket channel through the connection manager, keyed by the table name.
 * InitializeGameChannel builds the attachment, then the config that carries it, then the listener
 * that shares it, and connects last. RefreshAwsCookie has an effect only once that has created a
 * listener.
 */
#include "games/ludo/session/GameIO.h"

#include "common/debugger/Debug.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/session/GameListener.h"
#include "games/ludo/session/SessionHost.h"
#include "networking/websockets/ConnectionManager.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Ludo {

using Common::Debugger::Debug;
using Networking::Websockets::ConnectionManager;

GameIO& GameIO::Instance() {
    static GameIO io;
    return io;
}

void GameIO::InitializeGameChannel(const Table& table) {
    // A channel already registered under this name is kept, so a repeated call leaves the
    // attachment, config and listener untouched.
    if (ConnectionManager::Instance().GetIOHandler(table.tableName)) {
        return;
    }
    Debug::Log("InitializeGameChannel");
    gameAttachment = std::make_shared<GameAttachment>();
    gameAttachment->SetStatus("");
    gameAttachment->identifier = table.tableName;
    gameAttachment->gameType = table.gameDefinition.gameType;

    gameHBMsg.message = "G#";
    // Reset so that no setting from an earlier channel carries over.
    config = {};
    config.webSocketURL =
        LudoEnvConfig::activeConfig ? LudoEnvConfig::activeConfig->socketURL : std::string();
    config.connectionTimeOut = 5;
    config.reConnectionTimeOut = 5;
    config.noOfHBcount = 6;
    config.heartBeatSentTime = 5;
    config.useCookie = true;
    config.awsalbcookie =
        LudoEnvConfig::activeConfig ? LudoEnvConfig::activeConfig->awsalbcookie : std::string();
    config.gameId = table.gameDefinition.gameId;
    config.attachment = gameAttachment;
    config.heartBeatMsg = gameHBMsg;
    config.secondMs = Session::SessionTiming::SecondMs();

    // The listener gets the same attachment as the config, so both refer to one channel state. Its
    // cookie refresh is called before the connection is created.
    gameListener = std::make_shared<GameListener>(gameAttachment, table.gameDefinition);
    gameListener->RefreshAwsCookie();

    Debug::LogWarning("Ws Config : " + config.webSocketURL);
    SessionHost::SendHostEvent("WS_CONNECTION_ATTEMPT");
    ConnectionManager::Instance().CreateConnection(config, gameListener, table.tableName);
}

void GameIO::RefreshAwsCookie() {
    // Null until InitializeGameChannel has got past its early return once.
    if (!gameListener) {
        Debug::LogError("No game listener is here");
        return;
    }
    gameListener->RefreshAwsCookie();
}

}  // namespace Korvell::Games::Ludo
