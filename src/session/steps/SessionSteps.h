#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "session/queue/SessionCommand.h"

namespace Korvell::Networking::Websockets {
class BaseTimerThread;
}

namespace Korvell::Session {

// The pieces every game's service steps are made of: reading a body, the table's timers,
// the channel's acknowledgement. Main thread (the steps' thread).
class SessionSteps {
  public:
    using Cmd = std::shared_ptr<SessionCommand>;

    // Reads the command's body as T; a body that does not read ends the message.
    template <class T>
    static T ReadBody(const Cmd& command) {
        std::string error;
        auto record = command->GetDataObj<T>(&error);
        if (!record) {
            throw std::runtime_error(command->protocolName + " body does not read: " + error);
        }
        return std::move(*record);
    }

    // Seconds from the server, truncated toward zero (NaN and out-of-range give 0).
    static int32_t Truncate(float seconds);

    static void RemoveTimer(const std::string& table, std::string_view entry);
    static void ReplaceTimer(const std::string& table, std::string_view entry,
                             std::shared_ptr<Networking::Websockets::BaseTimerThread> timer);
    // Every timer of the table.
    static void RemoveTimers(const std::string& table);

    // Marks the channel as acknowledged: later connects send "rcon#"; `makeWritable`
    // lets sends go out.
    static void AcknowledgeChannel(const std::string& table, bool makeWritable);
    static bool ChannelExists(const std::string& table);
    static void CloseChannel(const std::string& table);
    // Sends `frame` on the table's channel (dropped while it is not writable).
    static void Send(const std::string& table, const std::string& frame);
    // "rcona" and the start of a turn supersede every animation still waiting.
    static void DropPendingActions();

    // A message that ends a match must be for this table: a body naming another table
    // (a "gameId" that is set and differs from `tableGameId`) is logged and is to be
    // dropped (true). A body without a game id is taken as this table's.
    static bool ForAnotherTable(const Cmd& command, const std::string& tableGameId);

    // "<Service> - <operation> on server : <table>".
    static void LogExecute(std::string_view service, std::string_view operation, const Cmd& command);
    // The network strength's body: a bare decimal integer, or the message ends.
    static int32_t ParseStrength(const std::string& text);
};

}  // namespace Korvell::Session
