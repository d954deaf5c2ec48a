/*
 * Turns the events of one table's game channel into work for the rest of the game. Incoming text
 * is cut into a protocol name and body, wrapped in a GameCommand and given to the handler
 * registered under that name. On connect, a background task waits for the load balancer cookie and
 * then posts the channel's first write to the main thread. The cookie is shared between threads:
 * cookieMutex_ guards awsAlbCookie, and cookieWake_ wakes the task when it changes. Disconnects
 * and heartbeat failures become a signal strength command.
 */
#include "games/ludo/session/GameListener.h"

#include <chrono>
#include <exception>
#include <functional>
#include <sstream>

#include "common/debugger/Debug.h"
#include "common/debugger/LogMasking.h"
#include "engine/loop/MainThreadQueue.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/ServerProtocolNames.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/GameCommand.h"
#include "games/ludo/session/ILudoGameManager.h"
#include "games/ludo/session/TimerNames.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/ApplicationContext.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/IOHandler.h"
#include "networking/websockets/cookies/CookieManager.h"
#include "session/envelope/MessageEnvelope.h"
#include "session/services/SessionLog.h"
#include "session/tables/IgnoreCase.h"

namespace Korvell::Games::Ludo {

using Common::Debugger::Debug;
using Networking::Websockets::ApplicationContext;
using Networking::Websockets::ConnectionManager;

namespace {

// A thread id has no direct conversion to a string, only a stream operator, hence the stream.
std::string ThreadIdText() {
    std::ostringstream out;
    out << std::this_thread::get_id();
    return out.str();
}

// Runs `action` and logs what it throws: nothing leaves a listener callback.
void Guarded(std::string_view what, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(what) + " failed: " + e.what());
    } catch (...) {
        // Something thrown that is not a std::exception carries no message, so only the label is
        // logged.
        Debug::LogError(std::string(what) + " failed");
    }
}

}  // namespace

GameListener::GameListener(std::shared_ptr<GameAttachment> attachment, Common::GameDefinition definition)
    : gameAttachment(std::move(attachment)), gameDefinition(std::move(definition)) {}

// The cookie task uses this object's mutex, condition and cookie, so it has to end before they are
// destroyed.
GameListener::~GameListener() {
    StopCookieTask();
}

void GameListener::ReadMessage(const std::string& message) {
    Guarded("ReadMessage", [&] {
        // The message may carry an auth token, so it is masked before it becomes part of the log
        // text.
        Session::SessionLog::LogWarning([&] {
            return "WebSocket -> ReadMessage: " + Common::Debugger::LogMasking::MaskAuthToken(message) +
                   " : main : " + ThreadIdText();
        });
        // Text that cannot be cut into a name and body is dropped here, before a command exists.
        auto cut = Session::MessageEnvelope::Cut(message);
        if (!cut) {
            return;
        }
        auto command = std::make_shared<GameCommand>();
        command->protocolName = std::move(cut->protocolName);
        // Copied from the command, because the line above has moved the name out of cut.
        command->sourceName = command->protocolName;
        command->data = std::move(cut->body);
        command->tableID = gameAttachment ? gameAttachment->identifier : std::string();
        command->serviceType = gameDefinition.gameType;
        // Without a table the two flags keep the command's defaults, and the handler is still
        // called.
        if (auto table = ApplicationContainer::Instance().GetTable(command->tableID)) {
            command->isInBackGround = table->isAppInBackground;
            command->isRealTable = table->isRealTable;
        }
        // A protocol name with no registered handler is ignored.
        if (auto handler = ApplicationContext::GetHandler(command->protocolName)) {
            handler->Handle(command);
        }
    });
}

void GameListener::ChannelConnected() {
    Debug::LogWarning("ChannelConnected");
    // A task left from an earlier connect may still be waiting; ending it first keeps two tasks
    // from both sending the initial data.
    StopCookieTask();
    // Copied so that the lambda posted to the main thread holds its own values and does not need
    // this listener to be alive.
    const std::string tableName = gameAttachment ? gameAttachment->identifier : std::string();
    const std::string gameId = gameDefinition.gameId;
    cookieTask_ = std::jthread([this, tableName, gameId](std::stop_token stop) {
        std::string cookie;
        {
            std::unique_lock lock(cookieMutex_);
            // Returns at once if a cookie is already held. It gives false only when a stop is
            // requested while there is still no cookie, and then nothing is sent.
            if (!cookieWake_.wait(lock, stop, [this] { return awsAlbCookie.has_value(); })) {
                return;
            }
            // Copied under the lock, which is released at the end of this block, before the post.
            cookie = *awsAlbCookie;
        }
        // The channel and table maps belong to the main thread: check and send there.
        Engine::MainThreadQueue::Post([tableName, gameId, cookie] {
            // The channel or the table may have been removed between the post and this run, so
            // both are looked up again.
            if (!ConnectionManager::Instance().GetIOHandler(tableName) ||
                !ApplicationContainer::Instance().GetTable(tableName)) {
                return;
            }
            ConnectionManager::Instance().WriteInitialDataOn(
                tableName,
                Networking::Websockets::Cookies::CookieManager::GetAwsAlbCookieData(gameId, cookie));
        });
    });
}

void GameListener::ChannelDisconnected() {
    Guarded("ChannelDisconnected", [&] {
        Debug::Log("Reconnection -> ChannelDisconnected A");
        const std::string tableName = gameAttachment ? gameAttachment->identifier : std::string();
        // With no channel left under this name, the disconnect has nothing to report and the rest
        // is skipped, the manager call included.
        auto channel = ConnectionManager::Instance().GetIOHandler(tableName);
        if (!channel) {
            return;
        }
        StopCookieTask();
        // Reports the loss once: a strength of 3 is set to 0 and reported, while a second
        // disconnect finds 0 and skips the report.
        if (channel->netWorkSignalStrength > 0) {
            Debug::Log("Reconnection -> ChannelDisconnected B");
            channel->netWorkSignalStrength = 0;
            NumberofHBFail(0);
        }
        if (ApplicationContainer::Instance().GetTable(tableName)) {
            Networking::Websockets::ThreadMonitors::Instance().RemoveTimer(
                TimerNames::GetFormattedTimerName(tableName, TimerNames::ST));
        }
        Debug::Log("Reconnection -> ChannelDisconnected C");
        if (auto manager = ApplicationContainer::Instance().GetGameManager()) {
            manager->ChannelDisconnected();
        }
    });
}

// Reports a strength value by building the same kind of command that ReadMessage builds, so it
// reaches its handler by protocol name.
void GameListener::NumberofHBFail(int32_t failCount) {
    // Raised on the heartbeat's thread: the table lookup and the handler run on the
    // main thread, where the table map lives.
    const std::string tableName = gameAttachment ? gameAttachment->identifier : std::string();
    const std::string serviceType = gameDefinition.gameType;
    Engine::MainThreadQueue::Post([tableName, serviceType, failCount] {
        auto table = ApplicationContainer::Instance().GetTable(tableName);
        if (!table) {
            return;
        }
        auto command = std::make_shared<GameCommand>();
        command->protocolName = std::string(ServerProtocolNames::NETWORKSTRENGHT);
        // The body is the bare number as text; a disconnect sends "0".
        command->data = std::to_string(failCount);
        command->tableID = tableName;
        command->serviceType = serviceType;
        command->isRealTable = table->isRealTable;
        if (auto handler = ApplicationContext::GetHandler(ServerProtocolNames::NETWORKSTRENGHT)) {
            handler->Handle(command);
        }
    });
}

void GameListener::ConnectionFailure(bool reconnect) {
    Guarded("ConnectionFailure", [&] {
        Debug::LogWarning(std::string("ConnectionFailure reconnect : ") + (reconnect ? "True" : "False"));
        ConnectionManager::Instance().ConnectWith(gameAttachment ? gameAttachment->identifier : std::string(),
                                                  reconnect);
    });
}

// Keeps the first AWSALB cookie seen, matching the name without regard to case. If "a" is held and
// "b" arrives, "a" stays until RefreshAwsCookie replaces or drops it.
void GameListener::CookieReceived(const Networking::Websockets::HttpCookies& cookies) {
    for (const auto& cookie : cookies) {
        Debug::Log("CookieReceived: " + cookie.name + " : " + cookie.value);
        if (Session::IgnoreCase::Equals(cookie.name, "AWSALB")) {
            std::lock_guard lock(cookieMutex_);
            if (!awsAlbCookie) {
                awsAlbCookie = cookie.value;
            }
        }
    }
    // Notifying without a match does no harm, since the waiting task checks for a cookie again
    // before going on.
    cookieWake_.notify_all();
}

// A cookie set in the active configuration replaces the held one. Otherwise the held one is
// dropped, so that CookieReceived can accept the next.
void GameListener::RefreshAwsCookie() {
    {
        std::lock_guard lock(cookieMutex_);
        if (LudoEnvConfig::activeConfig && !LudoEnvConfig::activeConfig->awsalbcookie.empty()) {
            awsAlbCookie = LudoEnvConfig::activeConfig->awsalbcookie;
        } else {
            awsAlbCookie.reset();
        }
    }
    cookieWake_.notify_all();
}

// Returns a copy made under the lock, so the caller can use it while other threads change the
// cookie.
std::optional<std::string> GameListener::HeldCookie() const {
    std::lock_guard lock(cookieMutex_);
    return awsAlbCookie;
}

// Ends the cookie task and can be called repeatedly, as a joined thread is no longer joinable. Do
// not call it with cookieMutex_ held: the task must take that mutex again to leave its wait, and
// the join would never return.
void GameListener::StopCookieTask() {
    if (cookieTask_.joinable()) {
        // A thread cannot join itself, so when the task is the caller it is detached and left to
        // run out.
        if (cookieTask_.get_id() == std::this_thread::get_id()) {
            cookieTask_.detach();
            return;
        }
        cookieTask_.request_stop();
        cookieTask_.join();
    }
}

}  // namespace Korvell::Games::Ludo
