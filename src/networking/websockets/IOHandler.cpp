/*
 * Runs one channel over a WebSocket. Connect registers a time-out timer and opens a fresh socket;
 * OnOpen marks the channel Connected, tells the listener and starts the heartbeat, while an error
 * goes through Disconnection, which closes and reports. mutex_ guards the settings, listener,
 * attachment and heartbeat, and socketMutex_ the socket pointer. socketMutex_ may be taken while
 * mutex_ is held, not the reverse. The methods here release both locks before they call the
 * listener.
 */
#include "networking/websockets/IOHandler.h"
#include "common/extensions/StringExtensions.h"

#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <utility>

#include "common/debugger/Debug.h"
#include "common/debugger/LogMasking.h"
#include "networking/threads/AppCommon.h"
#include "networking/threads/HeartBeatThread.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/threads/TimeOutThread.h"
#include "networking/threads/WSTimerNames.h"
#include "networking/websockets/ChannelStatus.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/SetCookieParser.h"
#include "networking/websockets/WebSocketClient.h"
#include "networking/websockets/WritableStatus.h"
#include "recording/Recorder.h"
#include "recording/RecordingFormat.h"

namespace Korvell::Networking::Websockets {

using Common::Debugger::Debug;
using Common::Debugger::LogMasking;

namespace {

std::string CurrentThreadName() {
    char name[32] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) {
        return "unknown";
    }
    return name;
}

// Whether a line of that kind would be written: spares building (and masking) texts
// that are dropped anyway, e.g. for every received frame.
bool Writes(Common::Debugger::LogLevel kind) {
    // Levels are matched, not ranked: with the level at Warning a Log line is not written, and
    // only All lets every kind through.
    const auto level = Debug::GetLogLevel();
    return level == kind || level == Common::Debugger::LogLevel::All;
}

std::string Lower(std::string_view text) {
    return Common::StringExtensions::ToLowerAscii(text);
}

// The live channel for `self`, or null once it is gone: events hold no ownership.
template <class Member>
auto Forward(std::weak_ptr<IOHandler> weak, Member member) {
    return [weak, member](const auto&... args) {
        // The locked pointer keeps the channel alive until the handler returns, even if the map
        // drops it meanwhile.
        if (auto self = weak.lock()) {
            ((*self).*member)(args...);
        }
    };
}

}  // namespace

// Starts with an attachment of its own, so status calls work before the first Connect puts the
// configured one in its place.
IOHandler::IOHandler(std::string name)
    : serverName(std::move(name)), attachment_(std::make_shared<Attachment>()) {}

IOHandler::~IOHandler() {
    std::lock_guard lock(socketMutex_);
    if (socket_) {
        // Detached first, so that closing raises no event for a channel that is going away.
        socket_->DetachEvents();
        socket_->Close();
    }
}

std::string IOHandler::TimeOutName() const {
    return WSTimerNames::GetFormattedTimerName(serverName, WSTimerNames::TO);
}

// A first attempt (reCon false) stores the given settings and listener. A later one ignores both
// arguments and uses what is stored, including an address changed by UpdateAddress. mutex_ is held
// throughout and is re-entered by GetAttachment.
void IOHandler::Connect(const Configuration& configuration, std::shared_ptr<IOListener> ioListener,
                        bool reCon) {
    std::lock_guard lock(mutex_);
    Debug::LogWarning(std::string("Reconnection -> reCon: ") + (reCon ? "true" : "false") +
                      " with websocket url: " +
                      LogMasking::MaskAuthToken(reCon ? config.webSocketURL : configuration.webSocketURL));
    int32_t ticks = 0;
    if (!reCon) {
        config = configuration;
        if (!config.attachment) {
            config.attachment = std::make_shared<Attachment>();
        }
        attachment_ = config.attachment;
        ioListerner = std::move(ioListener);
        reConnection = false;
        // One below the highest: with the default of 6 the channel starts at 5, and the first
        // ResetHeartBeat raises it to 6.
        netWorkSignalStrength = config.noOfHBcount - 1;
        ticks = config.connectionTimeOut;
    } else {
        GetAttachment()->SetStatus(ChannelStatus::Empty);
        ticks = config.reConnectionTimeOut;
    }

    auto& registry = ThreadMonitors::Instance();
    const auto timeOutName = TimeOutName();
    // While a time-out is registered under this channel's name no second socket is opened; the
    // settings or status changed above stay changed.
    if (registry.GetTimer(timeOutName)) {
        Debug::Log("TimeOutThread already exists: " + timeOutName);
        return;
    }
    auto timeOut = std::make_shared<TimeOutThread>(ticks, config.secondMs);
    timeOut->serverName = serverName;
    timeOut->timerName = timeOutName;
    // Registered before the socket connects, because ConfirmConnection drops an open event that
    // finds no running time-out.
    registry.AddTimer(timeOutName, timeOut);

    WebSocketClient::Options options;
    options.caFile = config.caFile;
    // Half a second on the channel's clock: a secondMs of 1000 gives 500 ms, and a negative one
    // counts as 0.
    options.cookieDelay = std::chrono::milliseconds(std::max(config.secondMs, 0) / 2);
    if (config.useCookie) {
        options.reportHeaders = true;
        // An empty value is skipped silently, an invalid one with an error that logs the cookie's
        // name but not its value. The connection goes ahead without that cookie.
        const auto addCookie = [&](const char* name, const std::string& value) {
            if (value.empty()) {
                return;
            }
            if (!SetCookieParser::IsValidValue(value)) {
                Debug::LogError(std::string("Cookie not sent, its value is not valid in a header: ") + name);
                return;
            }
            options.cookies.push_back({name, value});
        };
        addCookie("gameId", config.gameId);
        addCookie("AWSALB", config.awsalbcookie);
    }
    if (Recording::Recorder::Active()) {
        std::string cookies;
        for (const auto& cookie : options.cookies) {
            cookies += (cookies.empty() ? "" : "; ") + cookie.name + "=" + cookie.value;
        }
        Recording::Recorder::Note(Recording::RecordingFormat::kWsConnect, {{"ch", serverName},
                                                                           {"url", config.webSocketURL},
                                                                           {"cookies", cookies},
                                                                           {"heartbeat", config.heartBeatMsg.message}});
    }
    auto socket = WebSocketClient::Create(config.webSocketURL, std::move(options));
    // The channel owns the socket, so events that owned the channel could form a cycle that frees
    // neither. weak_from_this needs the channel to be held by a shared_ptr, as CreateConnection
    // does.
    std::weak_ptr<IOHandler> weak = weak_from_this();
    WebSocketClient::Events events;
    events.onOpen = Forward(weak, &IOHandler::OnOpen);
    events.onMessage = Forward(weak, &IOHandler::OnMessage);
    events.onError = Forward(weak, &IOHandler::OnError);
    events.onClosed = Forward(weak, &IOHandler::OnClosed);
    if (config.useCookie) {
        events.onHeaders = Forward(weak, &IOHandler::OnHeaders);
        events.onCookies = Forward(weak, &IOHandler::OnCookies);
    }
    std::shared_ptr<WebSocketClient> previous;
    {
        // Only the swap is done under socketMutex_; the old socket is closed after it, so a Send
        // on another thread does not wait for that close.
        std::lock_guard socketLock(socketMutex_);
        previous = std::exchange(socket_, socket);
    }
    if (previous) {  // an abandoned attempt: it reports nothing more
        previous->DetachEvents();
        previous->Close();
    }
    // Set before connecting, so that an event arriving at once can clear the flag without being
    // overwritten.
    conEstablishInProcess = true;
    socket->Connect(std::move(events));
}

void IOHandler::OnOpen() {
    Debug::Log("OnOpen for server: " + serverName);
    Recording::Recorder::Note(Recording::RecordingFormat::kWsOpen, {{"ch", serverName}});
    try {
        // An exception thrown by the listener's ChannelConnected is caught here too; the heartbeat
        // is then not started, since that step follows the call.
        ConfirmConnection();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in AuthForChannelConnect : ") + e.what());
    }
}

void IOHandler::ConfirmConnection() {
    conEstablishInProcess = false;
    auto& registry = ThreadMonitors::Instance();
    // The time-out settles the race between opening and giving up: TimeOutThread::EndTime
    // unregisters itself and clears isRun, so an open that comes later is ignored.
    auto timeOut = registry.GetTimer(TimeOutName());
    if (!timeOut || !timeOut->isRun) {
        return;  // the attempt was already given up
    }
    // Set before the call, so the listener already sees Connected. mutex_ is taken only after the
    // listener returns.
    GetAttachment()->SetStatus(ChannelStatus::Connected);
    if (auto listener = GetListener()) {
        listener->ChannelConnected();
    }

    std::lock_guard lock(mutex_);
    // A heartbeat left from an earlier connection would otherwise keep ticking beside the new one.
    if (!heartBeatName_.empty()) {
        registry.RemoveTimer(heartBeatName_);
    }
    // The tick length is heartBeatSentTime in milliseconds: 5 * 1000 = 5000 with the defaults.
    auto heartBeat =
        std::make_shared<HeartBeatThread>(config.noOfHBcount, config.heartBeatSentTime * config.secondMs);
    std::string name;
    // AddTimer refuses a name in use, so random names of the form "HB-17" are drawn until one is
    // free.
    do {
        name = WSTimerNames::GetFormattedTimerName(WSTimerNames::HB,
                                                   std::to_string(AppCommon::GetRandomNumber()));
    } while (registry.GetTimer(name));
    // AddTimer starts the timer, so its names and count have to be in place before that call.
    heartBeat->timerName = name;
    heartBeat->serverName = serverName;
    heartBeat->noOfHBCount = config.noOfHBcount;
    heartBeatName_ = name;
    heartBeatThread = heartBeat;
    registry.AddTimer(name, heartBeat);
}

void IOHandler::OnMessage(const std::string& text) {
    if (Writes(Common::Debugger::LogLevel::Log)) {
        Debug::Log("OnMessageReceived -> message: " + LogMasking::MaskAuthToken(text));
    }
    // The recording and the listener get the text as received; only the log line is masked.
    Recording::Recorder::Note(Recording::RecordingFormat::kWsIn, {{"ch", serverName}, {"text", text}});
    if (auto listener = GetListener()) {
        listener->ReadMessage(text);
    }
}

void IOHandler::OnError(const std::string& reason) {
    Debug::LogError("WebSocket -> OnError: " + LogMasking::MaskAuthToken(reason) +
                    " on server: " + serverName);
    Recording::Recorder::Note(Recording::RecordingFormat::kWsClosed, {{"ch", serverName}, {"reason", reason}});
    conEstablishInProcess = false;
    // Empty is one of the two states Disconnection acts on, so a failed or lost connection goes on
    // to be closed and reported.
    GetAttachment()->SetStatus(ChannelStatus::Empty);
    Disconnection();
}

// Unlike OnError, this leaves the status, timers and socket as they are; it clears the in-process
// flag and tells the listener.
void IOHandler::OnClosed() {
    Debug::Log("Reconnection -> OnClosed");
    Recording::Recorder::Note(Recording::RecordingFormat::kWsClosed, {{"ch", serverName}});
    conEstablishInProcess = false;
    if (auto listener = GetListener()) {
        listener->ChannelDisconnected();
    }
}

void IOHandler::OnHeaders(const std::string& statusMessage) {
    Debug::LogWarning("OnHeadersReceived: " + statusMessage);
}

void IOHandler::OnCookies(const HttpCookies& cookies) {
    if (Recording::Recorder::Active()) {
        std::string list;
        for (const auto& cookie : cookies) {
            list += (list.empty() ? "" : "; ") + cookie.name + "=" + cookie.value;
        }
        Recording::Recorder::Note(Recording::RecordingFormat::kWsCookies, {{"ch", serverName}, {"cookies", list}});
    }
    if (auto listener = GetListener()) {
        listener->CookieReceived(cookies);
    }
}

// Closes a lost channel and reports it. The call that does so leaves the status Closed, and a
// later call that finds Closed or UnReg returns without a second report.
void IOHandler::Disconnection() {
    // Looked up before taking the channel's lock: CloseAllConnections takes the map's
    // lock and then each channel's.
    const bool registered = ConnectionManager::Instance().GetIOHandler(serverName).get() == this;
    std::shared_ptr<IOListener> listener;
    {
        std::lock_guard lock(mutex_);
        if (GetAttachment()->StatusIs(ChannelStatus::Closed) ||
            GetAttachment()->StatusIs(ChannelStatus::UnReg)) {
            Debug::LogWarning("Server--> Already closed");
            return;
        }
        if (!GetAttachment()->StatusIs(ChannelStatus::Connected) &&
            !GetAttachment()->StatusIs(ChannelStatus::Empty)) {
            return;
        }
        // Has to run while the status is still Connected or Empty: on Closed it would return
        // before closing the socket and removing the timers.
        CloseConnection();
        GetAttachment()->SetStatus(ChannelStatus::Closed);
        if (registered) {
            WritableInfo(WritableStatus::Set, false);
        }
        // Copied under the lock but called after it, so the listener can call back into the
        // channel or the manager without this lock being held.
        listener = ioListerner;
    }
    if (listener) {
        listener->ChannelDisconnected();
    }
}

// Closes without telling the listener. Writing is blocked even when the channel is already Closed;
// the rest is then skipped.
void IOHandler::CloseConnection() {
    std::lock_guard lock(mutex_);
    Recording::Recorder::Note(Recording::RecordingFormat::kWsClose, {{"ch", serverName}});
    isWritable = false;
    if (GetAttachment()->StatusIs(ChannelStatus::Closed)) {
        Debug::Log("Connection Alreay Closed");
        return;
    }
    std::shared_ptr<WebSocketClient> socket;
    {
        std::lock_guard socketLock(socketMutex_);
        socket = socket_;
    }
    if (socket) {
        // Detached before closing, so that a close made on purpose does not come back through
        // OnClosed or OnError as a loss.
        socket->DetachEvents();
        socket->Close();
    }
    GetAttachment()->SetStatus(ChannelStatus::Closed);
    conEstablishInProcess = false;
    auto& registry = ThreadMonitors::Instance();
    // The name is empty until a first connection has been confirmed.
    if (!heartBeatName_.empty()) {
        registry.RemoveTimer(heartBeatName_);
    }
    // A pending time-out left running would later report ConnectionFailure for a channel that was
    // closed on purpose.
    registry.RemoveTimer(TimeOutName());
}

// Reports a failure only while the status is Empty; a Connected, Closed or UnReg channel stays
// silent.
void IOHandler::TimeOut() {
    if (!GetAttachment()->StatusIs(ChannelStatus::Empty)) {
        return;
    }
    if (auto listener = GetListener()) {
        listener->ConnectionFailure(reConnection);
    }
}

// Stores the flag when the option is the "set" one, in any letter case, and otherwise just reads
// it. The flag gates WriteData and heartbeats; ConfirmConnection does not turn it on, so a caller
// has to.
bool IOHandler::WritableInfo(std::string_view option, bool flag) {
    std::lock_guard lock(mutex_);
    if (Lower(option) == WritableStatus::Set) {
        isWritable = flag;
        return flag;
    }
    return isWritable;
}

// Silences and closes the current attempt but leaves the status and timers alone. The closed
// client stays in socket_ until the next Connect replaces it.
void IOHandler::RemoveWebSocketListeners() {
    std::shared_ptr<WebSocketClient> socket;
    {
        std::lock_guard socketLock(socketMutex_);
        socket = socket_;
    }
    if (socket) {
        socket->DetachEvents();
        socket->Close();
    }
}

void IOHandler::WriteData(const std::string& dataToWrite) {
    Write(dataToWrite, false);
}

// The heartbeat mark does not change what is sent; it only reaches the recording.
void IOHandler::Write(const std::string& dataToWrite, bool heartbeat) {
    if (!isWritable) {
        Debug::LogWarning("There is No attachment to write: " + LogMasking::MaskAuthToken(dataToWrite));
        return;
    }
    Send(dataToWrite, heartbeat);
}

// Bypasses the writable flag, so a first message can go out before WritableInfo opens the channel.
void IOHandler::WriteInitialData(const std::string& data) {
    Send(data, false);
}

void IOHandler::Send(const std::string& data, bool heartbeat) {
    if (Writes(Common::Debugger::LogLevel::Warning)) {
        Debug::LogWarning("WebSocket -> Send Data: " + LogMasking::MaskAuthToken(data) +
                          " on Thread: " + CurrentThreadName());
    }
    std::shared_ptr<WebSocketClient> socket;
    {
        // The copied pointer lets the send run without the lock and keeps the client alive if
        // Connect replaces it meanwhile.
        std::lock_guard socketLock(socketMutex_);
        socket = socket_;
    }
    if (!socket) {
        Debug::LogWarning("WebSocket -> no socket on server: " + serverName);
        return;
    }
    // A recording marks the heartbeat: its count follows the clock, not the match.
    Recording::Recorder::Note(Recording::RecordingFormat::kWsOut,
                              {{"ch", serverName}, {"text", data}, {"hb", heartbeat}});
    // The line feed is added last, so the log and the recording hold the text without it.
    socket->Send(data + "\n");
}

// Raises the strength by at most one per call, up to noOfHBcount. With 6, a strength of 5 becomes
// 6 and is reported; at 6 nothing is reported. The heartbeat's count is refilled in both cases.
void IOHandler::ResetHeartBeat() {
    std::shared_ptr<HeartBeatThread> heartBeat;
    int32_t period = 0;
    {
        std::lock_guard lock(mutex_);
        heartBeat = heartBeatThread;
        period = config.noOfHBcount;
    }
    int32_t strength = netWorkSignalStrength;
    Debug::Log("ResetHeartBeatBy -> strength: " + std::to_string(strength) +
               " count: " + std::to_string(period));
    while (strength < period) {
        // A failed exchange reloads strength, so the loop tests the limit again with the fresh
        // value and no concurrent change is lost.
        if (netWorkSignalStrength.compare_exchange_weak(strength, strength + 1)) {
            if (auto listener = GetListener()) {
                listener->NumberofHBFail(strength + 1);
            }
            break;
        }
    }
    if (heartBeat) {
        heartBeat->executeCount = period;
    }
}

// Lowers the strength by one and reports the new value: 5 becomes 4. At 0 the result would be -1,
// which is neither stored nor reported.
void IOHandler::HeartBeatMissed() {
    int32_t strength = netWorkSignalStrength;
    for (;;) {
        const int32_t lowered = strength - 1;
        if (lowered < 0 || lowered > 4) {
            return;
        }
        // On failure strength holds the current value, and the next round computes and checks the
        // lowered one anew.
        if (netWorkSignalStrength.compare_exchange_weak(strength, lowered)) {
            if (auto listener = GetListener()) {
                listener->NumberofHBFail(lowered);
            }
            return;
        }
    }
}

void IOHandler::SendHeartBeat() {
    Debug::Log("SendHeartBeatTo: " + serverName);
    std::string text;
    {
        // The text is copied, so the write itself runs without mutex_. It goes through Write and
        // is dropped while the channel is not writable.
        std::lock_guard lock(mutex_);
        text = config.heartBeatMsg.message;
    }
    Write(text, true);
}

std::string IOHandler::GetStatus() const {
    return GetAttachment()->GetStatus();
}

void IOHandler::SetStatus(std::string_view status) {
    GetAttachment()->SetStatus(status);
}

// Hands out an owning copy, so a listener can be called after the lock is released and survives
// being replaced by Connect.
std::shared_ptr<IOListener> IOHandler::GetListener() const {
    std::lock_guard lock(mutex_);
    return ioListerner;
}

// The settings are copied, but the attachment pointer inside is shared, so a status set through
// the copy is the channel's own.
Configuration IOHandler::GetConfiguration() const {
    std::lock_guard lock(mutex_);
    return config;
}

// Changes the stored settings only: an open socket keeps its address and cookie, and the next
// ConnectWith uses the new ones.
void IOHandler::UpdateAddress(const std::string& webSocketURL, const std::string& awsalbcookie) {
    std::lock_guard lock(mutex_);
    config.webSocketURL = webSocketURL;
    config.awsalbcookie = awsalbcookie;
}

// mutex_ covers only the pointer; the status behind it has the attachment's own lock.
std::shared_ptr<Attachment> IOHandler::GetAttachment() const {
    std::lock_guard lock(mutex_);
    return attachment_;
}

std::string IOHandler::GetHeartBeatName() const {
    std::lock_guard lock(mutex_);
    return heartBeatName_;
}

}  // namespace Korvell::Networking::Websockets
