#pragma once

#include <memory>
#include <string>

#include "games/ludo/session/GameCommand.h"
#include "session/queue/IQueuedSteps.h"

namespace Korvell::Games::Ludo {

struct Table;

// Applies Ludo's server messages. Each message has an execute step, run as soon as its
// handler receives it, and most have a post-execute step that the execute step hands
// to the command queue with its number (below); the queue decides when it runs. A
// post-execute step reads the body, updates the table and the session timers, and
// dispatches the game manager's reaction to the main thread.
//
// Threads: main thread, except ExecuteNetworkSignal, which the heartbeat's thread
// raises and which only dispatches. A step may throw (a body that does not read); the
// failure ends that message only.
class GameService : public Session::IQueuedSteps, public std::enable_shared_from_this<GameService> {
  public:
    using Cmd = std::shared_ptr<GameCommand>;

    // Post-execute step numbers, as the queue passes them back.
    enum Step : int {
        ConnectAck = 1,
        SeatsBroadcast = 2,
        STimeBroadcast = 3,
        GameStart = 4,
        TurnChangeBroadcast = 5,
        SeatCancel = 6,
        DiceRolledBroadcast = 7,
        PawnMovedBroadcast = 8,
        Refresh = 9,
        ResultBroadcast = 10,
        RConAck = 12,
        ReFailed = 13,
        TurnSkippedAck = 14,
        ReceiveMessage = 15,
        StatusBroadcast = 16,
        CloseAck = 17,
    };

    virtual void ExecuteG(const Cmd& command);
    virtual void ExecuteNodeMisMatch(const Cmd& command);
    virtual void ExecuteConnectAck(const Cmd& command);
    virtual void PostExecuteConnectAck(const Cmd& command);
    virtual void ExecuteSeatsBroadcast(const Cmd& command);
    virtual void PostExecuteSeatsBroadcast(const Cmd& command);
    virtual void ExecuteSTimeBroadcast(const Cmd& command);
    virtual void PostExecuteSTimeBroadcast(const Cmd& command);
    virtual void ExecuteGamestartBroadcast(const Cmd& command);
    virtual void PostExecuteGamestartBroadcast(const Cmd& command, bool isRefresh);
    // The queue's steps for "start" and "refresh": the start applied, as a refresh or not.
    void PostExecuteStart(const Cmd& command);
    void PostExecuteRefresh(const Cmd& command);
    virtual void ExecuteRefresh(const Cmd& command);
    virtual void ExecuteTurnChangeBroadcast(const Cmd& command);
    virtual void PostExecuteTurnChangeBroadcast(const Cmd& command);
    virtual void ExecuteDiceRolledBroadcast(const Cmd& command);
    virtual void PostExecuteDiceRolledBroadcast(const Cmd& command);
    virtual void ExecutePawnMovedBroadcast(const Cmd& command);
    virtual void PostExecutePawnMovedBroadcast(const Cmd& command);
    virtual void ExecuteNetworkSignal(const Cmd& command);
    virtual void ExecuteSeatCancel(const Cmd& command);
    virtual void PostExecuteSeatCancel(const Cmd& command);
    virtual void ExecuteCloseAck(const Cmd& command);
    virtual void PostExecuteCloseAck(const Cmd& command);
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
    virtual void ExecuteStatusBroadcast(const Cmd& command);
    virtual void PostExecuteStatusBroadcast(const Cmd& command);

    // Session::IQueuedSteps
    void ExecuteGameCommands(const std::shared_ptr<Session::SessionCommand>& command,
                             int identifier) override;

  protected:
    void Queue(const Cmd& command, Step step);
};

}  // namespace Korvell::Games::Ludo
