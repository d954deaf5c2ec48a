/*
 * Carries one match's link to the game server from launch to the return to the host. Open checks
 * in over REST or uses a launch cookie to go straight to the channel. A lost channel leads through
 * a pause and a reachability check to the Reconnect call, which ends in a new connection, another
 * wait or the "rf" failure path. The table exists as a local and a live copy, and changes to the
 * live one are followed by Publish. Begin must come first: it sets the table name and clears
 * finished_, which later stops reconnection and ordinary outgoing frames.
 */
#include "session/match/MatchConnection.h"

#include <algorithm>
#include <memory>

#include "common/debugger/Debug.h"
#include "common/host/CloseClientReasons.h"
#include "common/host/GameStatusEvents.h"
#include "common/host/HostReturn.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/json/JsonRecord.h"
#include "common/launch/BaseTable.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/core/Component.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Screen.h"
#include "networking/websockets/ApplicationContext.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/IOHandler.h"
#include "session/channel/GameIO.h"
#include "session/protocol/CheckInResponse.h"
#include "session/protocol/ServerProtocolNames.h"
#include "session/queue/SessionCommand.h"
#include "session/services/SessionHost.h"

namespace Korvell::Session {

namespace {

using Common::CloseClientReasons;
using Common::GameStatusEvents;
using Common::Debugger::Debug;
using Networking::Websockets::ConnectionManager;

std::string Bool(bool value) {
    return value ? "True" : "False";
}

std::string ReachabilityText(Engine::NetworkReachability value) {
    switch (value) {
        case Engine::NetworkReachability::NotReachable:
            return "NotReachable";
        case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "Unknown";
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// An answer that cannot be read becomes a default-constructed response, so callers need only the
// status check and no separate path for a parse failure.
CheckInResponse ReadResponse(const std::string& answer) {
    return Common::Json::Read<CheckInResponse>(answer).value_or(CheckInResponse{});
}

}  // namespace

MatchConnection::MatchConnection(Engine::Component& owner, IMatchGame& game, MatchPolicy policy)
    : game_(game), policy_(std::move(policy)), owner_(&owner) {}

// Resets the state a previous match may have left: finished_ would block sending and reconnecting,
// and an old attempt count would shorten the new match's retries. Client logs are dropped until
// started_ is set here.
void MatchConnection::Begin(const std::string& tableName) {
    tableName_ = tableName;
    started_ = true;
    finished_ = false;
    reconnectAttempts_ = 0;
    InstallSessionHost();
}

void MatchConnection::Open() {
    const std::string cookie = game_.LocalTable().gameDefinition.awsAlbCookie;
    // Check-in is skipped only when the policy allows it and the launch cookie holds more than
    // whitespace; a cookie of " \n" counts as blank and still checks in.
    if (!policy_.launchCookieSkipsCheckIn || IsBlank(cookie)) {
        DoCheckIn();
        return;
    }
    if (!game_.HasBuildConfig()) {
        Debug::LogError("ProcessAwsAlbCookie error EnvironmentConfig.activeConfig is null");
        GoBackToPlatform(1.0f, std::string(CloseClientReasons::CheckInApiFailed) + " - No active env config");
        return;
    }
    // Passing the current URL back leaves the address unchanged, so this call only supplies the
    // cookie.
    game_.SetServer(game_.SocketURL(), cookie);
    if (auto* live = game_.LiveTable()) {
        OpenChannel(*live);
    }
}

void MatchConnection::OpenChannel(Common::BaseTable& live) {
    // Both copies get the address before Publish, so the snapshot already carries it when the
    // channel is initialized from the live table.
    live.nodeIp = game_.SocketURL();
    game_.LocalTable().nodeIp = live.nodeIp;
    game_.Publish();
    GameIO::Instance().InitializeGameChannel(live);
}

void MatchConnection::DoCheckIn() {
    game_.SendStatusEvent(GameStatusEvents::CheckGameAPI, {});
    const std::string body = game_.CheckInBody();
    const std::string failed(CloseClientReasons::CheckInApiFailed);
    if (!game_.HasBuildConfig()) {
        // Nothing to call: the environment has no configuration. Only the close request
        // reports it.
        Debug::LogError("DoCheckIn error EnvironmentConfig.activeConfig is null : ");
        GoBackToPlatform(1.0f, failed + " - No active env config");
        return;
    }
    // The REST answer can arrive after the owner component is gone. Each callback holds its own
    // copy of the handle and tests it before touching any member through this.
    auto owner = owner_;
    game_.CheckIn(
        body,
        [this, owner](const std::string& answer) {
            if (owner.get() != nullptr) {
                OnCheckInAnswer(answer);
            }
        },
        [this, owner, failed](const std::string& error) {
            if (owner.get() == nullptr) {
                return;
            }
            // With a status the host is told the number, for example " - invalid status 503";
            // without one the request got no HTTP answer and the reason becomes " - couldn't
            // connect to server".
            if (const auto status = RestClient::HttpStatusOf(error)) {
                // An HTTP error status is the server's answer, not a connection failure.
                const std::string text = std::to_string(*status);
                game_.SendStatusEvent(GameStatusEvents::CheckGameAPI_Failure, "API Status: " + text);
                Debug::LogError("DoCheckIn error response : " + error);
                GoBackToPlatform(1.0f, failed + " - invalid status " + text);
                return;
            }
            const std::string message = "Failed to connect to Check In API due to : " + error;
            game_.SendStatusEvent(GameStatusEvents::CheckGameAPI_Failure, message);
            Debug::LogError(message);
            GoBackToPlatform(1.0f, failed + " - couldn't connect to server");
        });
}

void MatchConnection::OnCheckInAnswer(const std::string& answer) {
    const std::string failed(CloseClientReasons::CheckInApiFailed);
    const auto response = ReadResponse(answer);
    // The JSON body carries its own status, so a request that succeeded as HTTP can still be
    // refused here. Any value but 200 ends the match and returns to the host.
    if (response.status != 200) {
        const std::string status = std::to_string(response.status);
        game_.SendStatusEvent(GameStatusEvents::CheckGameAPI_Failure, "API Status: " + status);
        Debug::LogError("DoCheckIn error response : " + answer);
        GoBackToPlatform(1.0f, failed + " - invalid status " + status);
        return;
    }
    // Tested again after the wait for the answer, because the server address from the response
    // needs a configuration to be stored in.
    if (!game_.HasBuildConfig()) {
        Debug::LogError("DoCheckIn error EnvironmentConfig.activeConfig is null : " + answer);
        GoBackToPlatform(1.0f, failed + " - No active env config");
        return;
    }
    game_.SetServer(response.nodeIP, response.awsalbcookie);
    auto* live = game_.LiveTable();
    // The session dropped its table while the request was running, so no channel is opened and no
    // success event is sent.
    if (live == nullptr) {
        return;
    }
    live->nodeIp = game_.SocketURL();
    game_.LocalTable().nodeIp = live->nodeIp;
    game_.Publish();
    game_.SendStatusEvent(GameStatusEvents::CheckGameAPI_Success, {});
    GameIO::Instance().InitializeGameChannel(*live);
}

// ------------------------------------------------------------------ reconnection

void MatchConnection::ChannelDisconnected() {
    Debug::Log("GameManager: ChannelDisconnected");
    // Once the match is over, a closing channel is expected and must not bring up the overlay or
    // start a reconnection.
    if (finished_) {
        return;
    }
    ShowOverlay(policy_.disconnectedOverlay);
    CheckForInternetAndReconnect();
}

// Starts one timed wait before the next reconnection attempt, or gives up when the policy's limit
// is used up. A limit of 0 or less means unlimited attempts, each after a one-second pause.
void MatchConnection::CheckForInternetAndReconnect() {
    auto* owner = owner_.get();
    if (owner == nullptr) {
        return;
    }
    if (checkInternetRoutine_) {
        // One wait at a time: a second report of the same loss joins the running one.
        return;
    }
    float pause = 1.0f;
    if (policy_.maxReconnectAttempts > 0) {
        if (reconnectAttempts_ >= policy_.maxReconnectAttempts) {
            Debug::LogError("CheckForInternetAndReconnect : gave up after " + std::to_string(reconnectAttempts_) +
                            " attempts");
            TriggerRefailed();
            return;
        }
        // The pause doubles and stays at 8 seconds from the fourth attempt: counts 0, 1, 2, 3, 4
        // give 1, 2, 4, 8, 8. With a limit of 5, the sixth call gives up instead of waiting.
        pause = static_cast<float>(1 << std::min(reconnectAttempts_, 3));
        ++reconnectAttempts_;
    }
    checkInternetRoutine_ = owner->StartRoutine(ReconnectWait(pause));
}

// Cancels the pending wait and restores the full number of attempts. The handle is cleared even
// without an owner, because a set handle makes CheckForInternetAndReconnect return at once.
void MatchConnection::StopReconnecting() {
    if (auto* owner = owner_.get()) {
        owner->StopRoutine(checkInternetRoutine_);
    }
    checkInternetRoutine_ = {};
    reconnectAttempts_ = 0;
}

Engine::Routine MatchConnection::ReconnectWait(float pause) {
    co_await Engine::WaitForSeconds{pause};
    Debug::LogWarning("CheckForInternetAndReconnect before check: " +
                      ReachabilityText(Engine::Platform::reachability().internetReachability()));
    // Awaited as a named local: g++ 12 destroys a temporary awaiter with a non-trivial
    // member twice.
    const Engine::WaitUntil reachable{[] {
        return Engine::Platform::reachability().internetReachability() !=
               Engine::NetworkReachability::NotReachable;
    }};
    // This wait has no time limit. The attempt was counted before the routine started, so a long
    // time offline uses up one attempt, not several.
    co_await reachable;
    Debug::Log("CheckForInternetAndReconnect after check : " +
               ReachabilityText(Engine::Platform::reachability().internetReachability()));
    // Cleared before DoReconnect, which can lead to StopReconnecting; with the handle still set,
    // that would try to stop the routine now running. A set handle would also block the next wait
    // if the attempt fails.
    checkInternetRoutine_ = {};
    DoReconnect();
}

void MatchConnection::DoReconnect() {
    auto* live = game_.LiveTable();
    // Catches a match that ended or a table that was dropped while the wait was running, since the
    // wait itself checks neither.
    if (live == nullptr || finished_) {
        Debug::LogWarning("DoReconnect : no running table");
        return;
    }
    if (!game_.MayReconnect()) {
        Debug::Log("DoReconnect : player has left the table");
        return;
    }
    game_.SendStatusEvent(GameStatusEvents::ReconnectionAPI, {});
    if (!game_.HasBuildConfig()) {
        Debug::LogError(" successResp DoReconnect error EnvironmentConfig.activeConfig is null : ");
        TriggerRefailed();
        return;
    }
    // The reconnection call sends the same record as the check-in, built afresh from the local
    // table.
    const std::string body = game_.CheckInBody();
    auto owner = owner_;
    game_.Reconnect(
        body,
        [this, owner](const std::string& answer) {
            if (owner.get() != nullptr) {
                OnReconnectAnswer(answer);
            }
        },
        [this, owner](const std::string& error) {
            if (owner.get() == nullptr) {
                return;
            }
            // Unlike the check-in, a failed request does not end the match, whatever the error: it
            // goes back to the wait, and the attempt limit decides when to stop.
            const std::string message = "Failed to connect to Reconnection API due to : " + error;
            game_.SendStatusEvent(GameStatusEvents::ReconnectionAPI_Failure, message);
            Debug::LogError(message);
            CheckForInternetAndReconnect();
        });
}

void MatchConnection::OnReconnectAnswer(const std::string& answer) {
    const auto response = ReadResponse(answer);
    // The server answered and refused, so there is no retry: any status but 200 goes straight to
    // the failure path.
    if (response.status != 200) {
        const std::string message = "Reconnection API failed due to Status: " + std::to_string(response.status);
        game_.SendStatusEvent(GameStatusEvents::ReconnectionAPI_Failure, message);
        Debug::LogError(message);
        TriggerRefailed();
        return;
    }
    if (!game_.HasBuildConfig()) {
        Debug::LogError(" successResp DoReconnect error EnvironmentConfig.activeConfig is null : " + answer);
        TriggerRefailed();
        return;
    }
    game_.SetServer(response.nodeIP, response.awsalbcookie);
    // The live table may be gone by now; the local copy below is updated either way.
    if (auto* live = game_.LiveTable()) {
        live->nodeIp = response.nodeIP;
        game_.Publish();
    }
    game_.LocalTable().nodeIp = response.nodeIP;
    game_.SendStatusEvent(GameStatusEvents::ReconnectionAPI_Success, {});
    auto& io = GameIO::Instance();
    io.config.webSocketURL = game_.SocketURL();
    io.config.awsalbcookie = game_.ConfiguredCookie();
    // The new address and cookie go into the shared configuration and into this table's existing
    // channel, if it has one, before ConnectWith asks for the connection.
    if (auto channel = ConnectionManager::Instance().GetIOHandler(tableName_)) {
        channel->UpdateAddress(io.config.webSocketURL, io.config.awsalbcookie);
    }
    io.RefreshAwsCookie();
    ConnectionManager::Instance().ConnectWith(tableName_, true);
}

// Reports a final failure as if the server had sent "rf". Going through the registered handler
// gives a local failure and a server one the same path, including the step that clears the
// command's background mark.
void MatchConnection::TriggerRefailed() {
    const auto& table = game_.LocalTable();
    auto command = std::make_shared<SessionCommand>();
    command->protocolName = std::string(ServerProtocolNames::RF);
    command->sourceName = command->protocolName;
    command->tableID = tableName_;
    // The service handler looks up the table's service by these two values, so they must come from
    // the table itself.
    command->serviceType = table.gameDefinition.gameType;
    command->isRealTable = table.isRealTable;
    if (auto handler = Networking::Websockets::ApplicationContext::GetHandler(command->protocolName)) {
        handler->Handle(command);
    } else {
        // No session left to route it: show the notice directly.
        OnReFailed();
    }
}

// Ends the reconnection and takes the overlay down before showing the notice. The match is not
// marked finished until the player presses the button, which starts the return to the host after
// half a second.
void MatchConnection::OnReFailed() {
    Debug::Log("GameManager: OnReFailed");
    StopReconnecting();
    HideOverlay();
    auto owner = owner_;
    game_.ShowUnavailable([this, owner] {
        if (owner.get() == nullptr) {
            return;
        }
        Debug::Log("OnReFailed : Okay");
        ShowOverlay("Leaving...");
        GoBackToPlatform(0.5f, CloseClientReasons::Refailed);
    });
}

// Reconnects at once, without the pause and without using up an attempt. The launch cookie is
// cleared first, so a later Open would check in again instead of reusing it.
void MatchConnection::OnNodeMisMatch() {
    Debug::Log("On Node MisMatch");
    game_.LocalTable().gameDefinition.awsAlbCookie.clear();
    DoReconnect();
}

// ------------------------------------------------------------------ background

void MatchConnection::ListenForHostPause() {
    // Removing the earlier listener first keeps a second call from leaving two registered, which
    // would handle each pause twice.
    StopListeningForHostPause();
    auto owner = owner_;
    pauseListener_ = Common::NativePlatformCommunicator::AddTovikPausedListener([this, owner](bool paused) {
        if (owner.get() != nullptr) {
            OnPauseChanged(paused, "TovikPaused");
        }
    });
}

void MatchConnection::StopListeningForHostPause() {
    // Zero marks that no listener is registered, so repeated calls do nothing.
    if (pauseListener_ != 0) {
        Common::NativePlatformCommunicator::RemoveTovikPausedListener(pauseListener_);
        pauseListener_ = 0;
    }
}

// Gives the session's services a way to hide the overlay and to send status events through this
// match's game. Both callbacks do nothing once the owner is gone.
void MatchConnection::InstallSessionHost() {
    auto owner = owner_;
    SessionHost::Set(
        [owner] {
            if (owner.get() != nullptr) {
                HideOverlay();
            }
        },
        [this, owner](std::string_view eventName) {
            if (owner.get() != nullptr) {
                game_.SendStatusEvent(eventName, {});
            }
        });
}

void MatchConnection::ClearSessionHost() {
    // Replaces both callbacks with empty ones, releasing the one that holds a pointer to this
    // object.
    SessionHost::Set({}, {});
}

void MatchConnection::OnPauseChanged(bool paused, std::string_view handler) {
    Debug::LogWarning(std::string(handler) + " : paused : " + Bool(paused));
    // Paused is the opposite of focused, so paused = true marks the table as in the background.
    // The client log follows, built from the table after its mark has been updated.
    HandleAppFocus(!paused);
    SendClientLog("[" + std::string(handler) + "] paused : " + Bool(paused), std::string(handler));
}

// Only logs the change; the background marks and the refresh belong to HandleAppFocus.
void MatchConnection::OnApplicationFocus(bool focused) {
    Debug::LogWarning("OnApplicationFocus : " + Bool(focused));
    SendClientLog("[OnApplicationFocus] focus : " + Bool(focused), "OnApplicationFocus");
}

void MatchConnection::HandleAppFocus(bool inFocus) {
    Debug::LogWarning("ApplicationFocus : " + Bool(inFocus));
    game_.OnFocusChanged(inFocus);
    auto& local = game_.LocalTable();
    if (!policy_.refreshOnRealTablesOnly || local.isRealTable) {
        auto* live = game_.LiveTable();
        // Read before the marks are overwritten below. A pause sets the mark to true; the first
        // return reads true and asks for a refresh, then a second report of the same return reads
        // false and sends nothing.
        const bool wasInBackground = live ? live->isAppInBackground : local.isAppInBackground;
        local.isAppInBackground = !inFocus;
        if (live) {
            live->isAppInBackground = !inFocus;
            game_.Publish();
        }
        // One trip to the background is one refresh, however many foreground
        // notifications (host and engine) report the return.
        if (inFocus && wasInBackground && live && !finished_) {
            ShowOverlay("Reconnecting");
            const std::string frame = game_.RefreshFrame();
            // The frame is empty when the table has no encoder, and then nothing is sent.
            if (!frame.empty()) {
                ConnectionManager::Instance().WriteInitialDataOn(tableName_, frame);
            }
        }
    }
    // Applied on every focus change, in either direction and also for tables the policy excludes
    // from refreshing.
    Engine::Platform::screen().SetMultiTouchEnabled(false);
    Engine::Platform::screen().SetOrientation(policy_.orientation);
}

void MatchConnection::SendClientLog(const std::string& data, const std::string& trigger) {
    // Before Begin there is no table name to send the log under.
    if (!started_) {
        return;
    }
    const std::string frame = game_.ClientLogFrame(data, trigger);
    if (!frame.empty()) {
        // Writes directly instead of through Send, so client logs still go out after the match is
        // finished.
        ConnectionManager::Instance().WriteDataOnServer(tableName_, frame);
    }
}

// ------------------------------------------------------------------ back to the host

void MatchConnection::Send(const std::string& frame) {
    if (finished_) {
        // Logs only the name before "#", so the body stays out of the log.
        Debug::Log("GameManager: the match is over, not sent : " + frame.substr(0, frame.find('#')));
        return;
    }
    ConnectionManager::Instance().WriteDataOnServer(tableName_, frame);
}

void MatchConnection::GoBackToPlatform(float after, std::string_view reason) {
    // Set before the delayed return begins, so a channel lost during the delay does not start a
    // new reconnection.
    finished_ = true;
    StopReconnecting();
    if (auto* owner = owner_.get()) {
        Common::HostReturn::GoBackToPlatform(*owner, after, &game_.LocalTable(), reason);
    }
}

void MatchConnection::GoBackToPlatformWithData(std::string data, float after) {
    // A reconnection wait that is still running is not cancelled here; it ends in DoReconnect,
    // which returns when it sees this flag.
    finished_ = true;
    if (auto* owner = owner_.get()) {
        owner->StartRoutine(SendAfter(std::move(data), after));
    }
}

// Takes the text by value so that the coroutine owns it; a reference could dangle once the caller
// returns during the wait.
Engine::Routine MatchConnection::SendAfter(std::string data, float after) {
    co_await Engine::WaitForSeconds{after};
    Common::NativePlatformCommunicator::GoBackToPlatformWithData(data);
}

void MatchConnection::ShowOverlay(const std::string& text) {
    Debug::Log("GameManager: overlay : " + text);
    // Without an overlay instance the text reaches only the log.
    if (auto* overlay = Common::OverlayMessage::GetInstance()) {
        overlay->ShowMessage(text, false);
    }
}

void MatchConnection::HideOverlay() {
    if (auto* overlay = Common::OverlayMessage::GetInstance()) {
        overlay->HideMessage(0.0f);
    }
}

}  // namespace Korvell::Session
