#pragma once

#include <memory>

#include "session/queue/IQueuedSteps.h"
#include "session/queue/SessionCommand.h"

namespace Korvell::Games::Carrom {

// The Carrom service's operations, one execute step per server message (run as soon as
// its handler receives it) and the post-execute steps that the command queue runs later
// by number. GameService implements them; the game types' services override some.
// Main thread, except ExecuteNetworkSignal, which the heartbeat's thread may raise and
// which only dispatches. A step may throw (a body that does not read): the failure ends
// that message only.
class CarromService : public Session::IQueuedSteps, public std::enable_shared_from_this<CarromService> {
  public:
    using Cmd = std::shared_ptr<Session::SessionCommand>;

    virtual void ExecuteG(const Cmd& command) = 0;
    virtual void ExecuteConnectAck(const Cmd& command) = 0;
    virtual void PostExecuteConnectAck(const Cmd& command) = 0;
    virtual void ExecuteSeatsBroadcast(const Cmd& command) = 0;
    virtual void PostExecuteSeatsBroadcast(const Cmd& command) = 0;
    virtual void ExecuteSTimeBroadcast(const Cmd& command) = 0;
    virtual void PostExecuteSTimeBroadcast(const Cmd& command) = 0;
    virtual void ExecuteGamestartBroadcast(const Cmd& command) = 0;
    virtual void PostExecuteGamestartBroadcast(const Cmd& command, bool isRefresh) = 0;
    virtual void ExecuteRefresh(const Cmd& command) = 0;
    virtual void ExecuteTurnChangeBroadcast(const Cmd& command) = 0;
    virtual void PostExecuteTurnChangeBroadcast(const Cmd& command) = 0;
    virtual void ExecuteNetworkSignal(const Cmd& command) = 0;
    virtual void ExecuteSeatCancel(const Cmd& command) = 0;
    virtual void PostExecuteSeatCancel(const Cmd& command) = 0;
    virtual void ExecuteMoveStriker(const Cmd& command) = 0;
    virtual void ExecuteStriked(const Cmd& command) = 0;
    virtual void PostExecuteStriked(const Cmd& command) = 0;
    virtual void ExecuteTurnFinished(const Cmd& command) = 0;
    virtual void PostExecuteTurnFinished(const Cmd& command) = 0;
    virtual void ExecuteRConAck(const Cmd& command) = 0;
    virtual void PostExecuteRConAck(const Cmd& command) = 0;
    virtual void ExecuteFraud(const Cmd& command) = 0;
    virtual void ExecuteDisconnected(const Cmd& command) = 0;
    virtual void ExecuteResultBroadcast(const Cmd& command) = 0;
    virtual void PostExecuteResultBroadcast(const Cmd& command) = 0;
    virtual void ExecuteReFailed(const Cmd& command) = 0;
    virtual void PostExecuteReFailed(const Cmd& command) = 0;
    virtual void ExecuteTurnSkippedAck(const Cmd& command) = 0;
    virtual void PostExecuteTurnSkippedAck(const Cmd& command) = 0;
    virtual void ExecuteReceiveMessage(const Cmd& command) = 0;
    virtual void PostExecuteReceiveMessage(const Cmd& command) = 0;
    virtual void ExecuteStatusBroadcast(const Cmd& command) = 0;
    virtual void PostExecuteStatusBroadcast(const Cmd& command) = 0;
};

}  // namespace Korvell::Games::Carrom
