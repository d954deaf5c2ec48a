/*
 * Prepares the websocket channel of a table and starts its connection. One call fills the
 * attachment, the heartbeat and the settings, builds a listener over the same attachment, and
 * hands settings and listener to ConnectionManager under the table's name. RefreshAwsCookie later
 * reaches the listener that the last such call built.
 */
#include "session/channel/GameIO.h"

#include "common/debugger/Debug.h"
#include "common/launch/BaseTable.h"
#include "networking/websockets/ConnectionManager.h"
#include "session/channel/GameListener.h"
#include "session/container/ISessionGame.h"
#include "session/services/SessionHost.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Session {

using Common::Debugger::Debug;
using Networking::Websockets::ConnectionManager;

GameIO& GameIO::Instance() {
    static GameIO io;
    return io;
}

void GameIO::InitializeGameChannel(const Common::BaseTable& table) {
    // A table that already has a handler keeps its channel; going on would swap gameListener for
    // one that this channel does not report to.
    if (ConnectionManager::Instance().GetIOHandler(table.tableName)) {
        return;
    }
    Debug::Log("InitializeGameChannel");
    auto game = SessionGame::Get();
    gameAttachment = std::make_shared<GameAttachment>();
    gameAttachment->SetStatus("");
    gameAttachment->identifier = table.tableName;
    gameAttachment->gameType = table.gameDefinition.gameType;

    gameHBMsg.message = "G#";
    config = {};
    // With no game installed the address and cookie are empty strings, and the attempt still goes
    // ahead.
    config.webSocketURL = game ? game->SocketURL() : std::string();
    config.connectionTimeOut = 5;
    config.reConnectionTimeOut = 5;
    config.noOfHBcount = 6;
    config.heartBeatSentTime = 5;
    config.useCookie = true;
    config.awsalbcookie = game ? game->ConfiguredCookie() : std::string();
    config.gameId = table.gameDefinition.gameId;
    config.attachment = gameAttachment;
    config.heartBeatMsg = gameHBMsg;
    config.secondMs = SessionTiming::SecondMs();

    gameListener = std::make_shared<GameListener>(gameAttachment, table.gameDefinition);
    // Must come before CreateConnection, so that ChannelConnected finds a configured cookie
    // already held.
    gameListener->RefreshAwsCookie();

    Debug::LogWarning("Ws Config : " + config.webSocketURL);
    SessionHost::SendHostEvent("WS_CONNECTION_ATTEMPT");
    ConnectionManager::Instance().CreateConnection(config, gameListener, table.tableName);
}

void GameIO::RefreshAwsCookie() {
    if (!gameListener) {
        Debug::LogError("No game listener is here");
        return;
    }
    gameListener->RefreshAwsCookie();
}

}  // namespace Korvell::Session
