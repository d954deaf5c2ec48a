/*
 * Gives service steps short calls into state that lives elsewhere: timers in ThreadMonitors,
 * channels in ConnectionManager and waiting actions in MainThreadGateway. Nothing is kept here, so
 * the table name passed in is what ties a call to its timers and channel. The remaining helpers
 * check or convert what the server sent before a step acts on it.
 */
#include "session/steps/SessionSteps.h"

#include <charconv>
#include <cmath>

#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/IOHandler.h"
#include "networking/websockets/WritableStatus.h"
#include "common/debugger/Debug.h"
#include "session/protocol/TableIdData.h"
#include "session/services/MainThreadGateway.h"
#include "session/services/SessionLog.h"
#include "session/timers/TimerNames.h"

namespace Korvell::Session {

using Networking::Websockets::ConnectionManager;
using Networking::Websockets::ThreadMonitors;

int32_t SessionSteps::Truncate(float seconds) {
    // Converting a float outside the int32_t range is undefined, so it is caught first. The
    // literal rounds up to 2147483648 as a float, so that value is refused too; -2.7 passes and
    // gives -2.
    if (!std::isfinite(seconds) || std::fabs(seconds) >= 2147483647.0f) {
        return 0;
    }
    return static_cast<int32_t>(std::trunc(seconds));
}

void SessionSteps::RemoveTimer(const std::string& table, std::string_view entry) {
    ThreadMonitors::Instance().RemoveTimer(TimerNames::GetFormattedTimerName(table, entry));
}

void SessionSteps::ReplaceTimer(const std::string& table, std::string_view entry,
                                std::shared_ptr<Networking::Websockets::BaseTimerThread> timer) {
    auto& monitors = ThreadMonitors::Instance();
    const std::string name = TimerNames::GetFormattedTimerName(table, entry);
    // The old timer goes first because both share one name; removing after adding would address
    // the new one.
    monitors.RemoveTimer(name);
    monitors.AddTimer(name, std::move(timer));
}

void SessionSteps::RemoveTimers(const std::string& table) {
    ThreadMonitors::Instance().RemoveTimerByKey(table);
}

void SessionSteps::AcknowledgeChannel(const std::string& table, bool makeWritable) {
    // A table without a channel is left alone, with no error.
    if (auto channel = ConnectionManager::Instance().GetIOHandler(table)) {
        channel->reConnection = true;
        if (makeWritable) {
            channel->WritableInfo(Networking::Websockets::WritableStatus::Set, true);
        }
    }
}

bool SessionSteps::ChannelExists(const std::string& table) {
    return ConnectionManager::Instance().GetIOHandler(table) != nullptr;
}

void SessionSteps::CloseChannel(const std::string& table) {
    ConnectionManager::Instance().CloseConnectionBy(table);
}

void SessionSteps::Send(const std::string& table, const std::string& frame) {
    ConnectionManager::Instance().WriteDataOnServer(table, frame);
}

void SessionSteps::DropPendingActions() {
    MainThreadGateway::ClearDispatchList();
}

bool SessionSteps::ForAnotherTable(const Cmd& command, const std::string& tableGameId) {
    const auto named = command->GetDataObj<TableIdData>();
    // An unreadable body counts as this table's too, so only a readable, non-empty and different
    // id makes the message foreign.
    if (!named || named->gameId.empty() || named->gameId == tableGameId) {
        return false;
    }
    Common::Debugger::Debug::LogWarning("\"" + command->protocolName + "\" for another table ignored : gameId " +
                                        named->gameId + " is not " + tableGameId);
    return true;
}

void SessionSteps::LogExecute(std::string_view service, std::string_view operation, const Cmd& command) {
    // Capturing by reference is fine here because the text is built, if at all, before Log
    // returns.
    SessionLog::Log([&] {
        return std::string(service) + " - " + std::string(operation) + " on server : " + command->tableID;
    });
}

int32_t SessionSteps::ParseStrength(const std::string& text) {
    int32_t strength = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), strength);
    // The whole text must be consumed: "-3" gives -3, while "", "+3", "3 " and a number too large
    // for int32_t all throw.
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw std::runtime_error("network strength is not an integer: " + text);
    }
    return strength;
}

}  // namespace Korvell::Session
