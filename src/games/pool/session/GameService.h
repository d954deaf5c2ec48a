#pragma once

#include <memory>
#include <string>

#include "session/queue/IQueuedSteps.h"
#include "session/queue/SessionCommand.h"

namespace Korvell::Games::Pool {

// Applies Pool's server messages. Each message has an execute step, run as soon as its
// handler receives it; the queued ones hand the command to the command queue with their
// number (below) and the queue later runs the post-execute step, which reads the body,
// updates the table and the session timers and dispatches the game manager's reaction to
// the main thread. Aim changes, snapshots, turn ends, reconnection snapshots, chat and
// the network strength go by keyed dispatch.
//
// Threads: main thread, except ExecuteNetworkSignal, which the heartbeat's thread may
// raise and which only dispatches. A step may throw (a body that does not read); the
// failure ends that message only.
class GameService : public Session::IQueuedSteps, public std::enable_shared_from_this<GameService> {
  public:
    using Cmd = std::shared_ptr<Session::SessionCommand>;

    enum Step : int {
        ConnectAck = 1,
        SeatsBroadcast = 2,
        STimeBroadcast = 3,
        GameStart = 4,
        TurnChangeBroadcast = 5,
        SeatCancel = 6,
        Striked = 8,
        Refresh = 9,
        ResultBroadcast = 10,
        TurnFinished = 11,
        RConAck = 12,
        ReFailed = 13,
        TurnSkippedAck = 14,
        ReceiveMessage = 15,
        PocketCalled = 16,
    };

    virtual ~GameService() = default;

    virtual void ExecuteG(const Cmd& command);
    virtual void ExecuteConnectAck(const Cmd& command);
    virtual void PostExecuteConnectAck(const Cmd& command);
    virtual void ExecuteSeatsBroadcast(const Cmd& command);
    virtual void PostExecuteSeatsBroadcast(const Cmd& command);
    virtual void ExecuteSTimeBroadcast(const Cmd& command);
    virtual void PostExecuteSTimeBroadcast(const Cmd& command);
    virtual void ExecuteGamestartBroadcast(const Cmd& command);
    virtual void PostExecuteGamestartBroadcast(const Cmd& command, bool isRefresh);
    virtual void ExecuteRefresh(const Cmd& command);
    virtual void ExecuteTurnChangeBroadcast(const Cmd& command);
    virtual void PostExecuteTurnChangeBroadcast(const Cmd& command);
    virtual void ExecuteNetworkSignal(const Cmd& command);
    virtual void ExecuteSeatCancel(const Cmd& command);
    virtual void PostExecuteSeatCancel(const Cmd& command);
    virtual void ExecuteAimChanged(const Cmd& command);
    virtual void ExecuteStriked(const Cmd& command);
    virtual void PostExecuteStriked(const Cmd& command);
    virtual void ExecuteSynced(const Cmd& command);
    virtual void ExecuteTurnFinished(const Cmd& command);
    virtual void PostExecuteTurnFinished(const Cmd& command);
    virtual void ExecutePocketCalled(const Cmd& command);
    virtual void PostExecutePocketCalled(const Cmd& command);
    virtual void ExecuteRConAck(const Cmd& command);
    virtual void PostExecuteRConAck(const Cmd& command);
    virtual void ExecuteFraud(const Cmd& command);
    virtual void ExecuteDisconnected(const Cmd& command);
    virtual void ExecuteResultBroadcast(const Cmd& command);
    virtual void PostExecuteResultBroadcast(const Cmd& command);
    virtual void ExecuteReFailed(const Cmd& command);
    virtual void PostExecuteReFailed(const Cmd& command);
    virtual void ExecuteTurnSkippedAck(const Cmd& command);
    virtual void PostExecuteTurnSkippedAck(const Cmd& command);
    virtual void ExecuteReceiveMessage(const Cmd& command);
    virtual void PostExecuteReceiveMessage(const Cmd& command);

    // The queue's steps for "start" and "refresh".
    void PostExecuteStart(const Cmd& command) { PostExecuteGamestartBroadcast(command, false); }
    void PostExecuteRefresh(const Cmd& command) { PostExecuteGamestartBroadcast(command, true); }

    // Session::IQueuedSteps
    void ExecuteGameCommands(const std::shared_ptr<Session::SessionCommand>& command, int identifier) override;

  protected:
    // The service's name in its log lines.
    virtual std::string_view Name() const { return "GameService"; }
    void Queue(const Cmd& command, Step step);
};

}  // namespace Korvell::Games::Pool
