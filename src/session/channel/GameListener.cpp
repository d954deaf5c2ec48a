/*
 * Carries a table's traffic between its websocket and the game session. Inbound text is cut into a
 * name and a body, wrapped in a SessionCommand and passed to the handler of that name; heartbeat
 * results take the same route as commands made here. On connect, either the connect message or the
 * cookie goes out first, and a background task waits when no cookie is held yet. That task shares
 * the cookie with the main thread under cookieMutex_ and is ended before a new connect, on a
 * disconnect and on destruction.
 */
#include "session/channel/GameListener.h"

#include <sstream>

#include "common/debugger/Debug.h"
#include "common/debugger/LogMasking.h"
#include "engine/core/Guard.h"
#include "engine/loop/MainThreadQueue.h"
#include "networking/threads/MainThreadWake.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/ApplicationContext.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/IOHandler.h"
#include "networking/websockets/cookies/CookieManager.h"
#include "session/container/ISessionGame.h"
#include "session/envelope/MessageEnvelope.h"
#include "session/protocol/ServerProtocolNames.h"
#include "session/queue/SessionCommand.h"
#include "session/services/SessionHost.h"
#include "session/services/SessionLog.h"
#include "session/tables/IgnoreCase.h"
#include "session/timers/TimerNames.h"

namespace Korvell::Session {

using Common::Debugger::Debug;
using Networking::Websockets::ApplicationContext;
using Networking::Websockets::ConnectionManager;

namespace {

// A thread id offers stream output but no std::to_string, hence the stream.
std::string ThreadIdText() {
    std::ostringstream out;
    out << std::this_thread::get_id();
    return out.str();
}

}  // namespace

GameListener::GameListener(std::shared_ptr<GameAttachment> attachment, Common::GameDefinition definition)
    : gameAttachment(std::move(attachment)), gameDefinition(std::move(definition)) {}

// The task works on this object's mutex, condition and cookie, so it is ended before they are
// destroyed.
GameListener::~GameListener() {
    StopCookieTask();
}

std::string GameListener::TableName() const {
    return gameAttachment ? gameAttachment->identifier : std::string();
}

void GameListener::ReadMessage(const std::string& message) {
    Engine::Guard::Run(
        "ReadMessage",
        [&] {
            SessionLog::LogWarning([&] {
                return "WebSocket -> ReadMessage: " + Common::Debugger::LogMasking::MaskAuthToken(message) +
                       " : main : " + ThreadIdText();
            });
            auto cut = MessageEnvelope::Cut(message);
            // A frame that Cut cannot split is dropped here, before any command exists.
            if (!cut) {
                return;
            }
            auto command = std::make_shared<SessionCommand>();
            command->protocolName = std::move(cut->protocolName);
            // Copied from the command, not from cut, whose name was moved away on the line before.
            command->sourceName = command->protocolName;
            command->data = std::move(cut->body);
            command->tableID = TableName();
            command->serviceType = gameDefinition.gameType;
            // Without a game or a table the two flags keep SessionCommand's defaults, and the
            // command is still handed on.
            if (auto game = SessionGame::Get()) {
                if (auto state = game->StateOf(command->tableID)) {
                    command->isInBackGround = state->isAppInBackground;
                    command->isRealTable = state->isRealTable;
                }
            }
            if (auto handler = ApplicationContext::GetHandler(command->protocolName)) {
                handler->Handle(command);
            }
        },
        &Debug::LogError);
}

void GameListener::ChannelConnected() {
    Debug::LogWarning("ChannelConnected");
    // A reconnect can find the earlier wait still running. It is ended first because the early
    // returns below never reach the assignment that would replace it.
    StopCookieTask();
    const std::string tableName = TableName();
    auto game = SessionGame::Get();
    // With no game installed this test fails and the cookie step is taken; SendCookie looks the
    // game up again before it writes.
    if (game && game->Connect() == ConnectPolicy::Immediate) {
        Engine::Guard::Run(
            "ChannelConnected", [&] { SendConnectMessage(tableName); }, &Debug::LogError);
        return;
    }
    const std::string gameId = gameDefinition.gameId;
    // A cookie held already (the build configuration's, from the check-in or the host) is
    // sent at once, from this frame: the task's first look would find it, and a hop
    // through the task and back to the main thread would only add a frame.
    if (auto held = HeldCookie()) {
        SendCookie(tableName, gameId, *held);
        return;
    }
    cookieTask_ = std::jthread([this, tableName, gameId](std::stop_token stop) {
        std::string cookie;
        {
            std::unique_lock lock(cookieMutex_);
            // The condition is tested before sleeping, so a cookie stored just after the
            // HeldCookie check is not missed. The wait returns the condition's value: false means
            // a stop with no cookie held, while a stop that finds one still returns true and the
            // cookie is posted.
            if (!cookieWake_.wait(lock, stop, [this] { return awsAlbCookie.has_value(); })) {
                return;
            }
            // Copied under the lock, because RefreshAwsCookie may replace or clear the held value
            // once it is released.
            cookie = *awsAlbCookie;
        }
        // The channel and table maps belong to the main thread: check and send there, in
        // a frame that starts at once.
        Networking::MainThreadWake::Post(
            [tableName, gameId, cookie] { SendCookie(tableName, gameId, cookie); });
    });
}

// Static and given copies, so a posted call does not need the listener to be alive. The channel
// and the table are looked up when it runs, as either may have gone since the post.
void GameListener::SendCookie(const std::string& tableName, const std::string& gameId,
                              const std::string& cookie) {
    auto running = SessionGame::Get();
    if (!ConnectionManager::Instance().GetIOHandler(tableName) || !running || !running->StateOf(tableName)) {
        return;
    }
    ConnectionManager::Instance().WriteInitialDataOn(
        tableName, Networking::Websockets::Cookies::CookieManager::GetAwsAlbCookieData(gameId, cookie));
}

void GameListener::SendConnectMessage(const std::string& tableName) {
    auto& connections = ConnectionManager::Instance();
    auto channel = connections.GetIOHandler(tableName);
    auto game = SessionGame::Get();
    if (!game || !game->StateOf(tableName)) {
        Debug::Log("Null table found for identifier : " + tableName);
        return;
    }
    if (!channel) {
        return;
    }
    // An empty result, such as a table without an encoder, ends here with nothing written.
    auto message = game->ConnectMessage(tableName, channel->reConnection);
    if (!message) {
        return;
    }
    connections.WriteInitialDataOn(tableName, *message);
    // Reached only after the message was handed to the connection; each early return above leaves
    // the overlay as it was.
    SessionHost::HideLoadingOverlay();
}

void GameListener::ChannelDisconnected() {
    Engine::Guard::Run(
        "ChannelDisconnected",
        [&] {
            Debug::Log("Reconnection -> ChannelDisconnected A");
            const std::string tableName = TableName();
            auto channel = ConnectionManager::Instance().GetIOHandler(tableName);
            // Without a handler under the table's name, none of the steps below run, so the game
            // is not told either.
            if (!channel) {
                return;
            }
            StopCookieTask();
            // Zeroing the strength makes the report go out once per loss: a drop at strength 3
            // sets 0 and posts a command with "0", and a second drop that still finds 0 posts
            // nothing.
            if (channel->netWorkSignalStrength > 0) {
                Debug::Log("Reconnection -> ChannelDisconnected B");
                channel->netWorkSignalStrength = 0;
                NumberofHBFail(0);
            }
            auto game = SessionGame::Get();
            if (game && game->StateOf(tableName)) {
                Networking::Websockets::ThreadMonitors::Instance().RemoveTimer(
                    TimerNames::GetFormattedTimerName(tableName, TimerNames::ST));
            }
            Debug::Log("Reconnection -> ChannelDisconnected C");
            if (game) {
                game->ChannelDisconnected();
            }
        },
        &Debug::LogError);
}

void GameListener::NumberofHBFail(int32_t failCount) {
    // Raised on the heartbeat's thread: the table lookup and the handler run on the
    // main thread, where the table map lives.
    const std::string tableName = TableName();
    // Name and service type are copied into the posted step, which therefore does not touch the
    // listener.
    const std::string serviceType = gameDefinition.gameType;
    Engine::MainThreadQueue::Post([tableName, serviceType, failCount] {
        auto game = SessionGame::Get();
        auto state = game ? game->StateOf(tableName) : std::nullopt;
        // The table is looked up when the step runs, so a result for a table removed in the
        // meantime is discarded.
        if (!state) {
            return;
        }
        auto command = std::make_shared<SessionCommand>();
        command->protocolName = std::string(ServerProtocolNames::NETWORKSTRENGHT);
        command->data = std::to_string(failCount);
        command->tableID = tableName;
        command->serviceType = serviceType;
        command->isRealTable = state->isRealTable;
        if (auto handler = ApplicationContext::GetHandler(ServerProtocolNames::NETWORKSTRENGHT)) {
            handler->Handle(command);
        }
    });
}

void GameListener::ConnectionFailure(bool reconnect) {
    Engine::Guard::Run(
        "ConnectionFailure",
        [&] {
            Debug::LogWarning(std::string("ConnectionFailure reconnect : ") + (reconnect ? "True" : "False"));
            ConnectionManager::Instance().ConnectWith(TableName(), reconnect);
        },
        &Debug::LogError);
}

void GameListener::CookieReceived(const Networking::Websockets::HttpCookies& cookies) {
    for (const auto& cookie : cookies) {
        Debug::Log("CookieReceived: " + cookie.name + " : " + cookie.value);
        if (IgnoreCase::Equals(cookie.name, "AWSALB")) {
            std::lock_guard lock(cookieMutex_);
            // The first value wins: if "AWSALB" arrives as A and later "awsalb" as B, A stays
            // held. A configured cookie is likewise not overwritten by the server's.
            if (!awsAlbCookie) {
                awsAlbCookie = cookie.value;
            }
        }
    }
    // Sent even when nothing was stored; the waiting task tests its condition again and goes back
    // to sleep.
    cookieWake_.notify_all();
}

// Replaces whatever is held, unlike CookieReceived. An empty configured value clears the cookie,
// which lets the next "AWSALB" from the server be taken.
void GameListener::RefreshAwsCookie() {
    auto game = SessionGame::Get();
    const std::string configured = game ? game->ConfiguredCookie() : std::string();
    {
        std::lock_guard lock(cookieMutex_);
        if (!configured.empty()) {
            awsAlbCookie = configured;
        } else {
            awsAlbCookie.reset();
        }
    }
    cookieWake_.notify_all();
}

// Returns a copy made under the lock, so the caller can use it without holding the mutex.
std::optional<std::string> GameListener::HeldCookie() const {
    std::lock_guard lock(cookieMutex_);
    return awsAlbCookie;
}

// Can be called repeatedly: with no task started, or after a join or detach, the thread is not
// joinable and nothing happens. The caller must not hold cookieMutex_, since the task has to take
// it again to leave its wait and the join would never return.
void GameListener::StopCookieTask() {
    if (cookieTask_.joinable()) {
        // A thread cannot join itself, so a call from the task's own thread lets it go instead.
        if (cookieTask_.get_id() == std::this_thread::get_id()) {
            cookieTask_.detach();
            return;
        }
        // The stop request wakes the wait through its stop token; without it the join could block
        // until a cookie arrived.
        cookieTask_.request_stop();
        cookieTask_.join();
    }
}

}  // namespace Korvell::Session
