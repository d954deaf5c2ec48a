#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "games/carrom/session/CarromService.h"

namespace Korvell::Games::Carrom {

struct Table;

// Applies Carrom's server messages (every game type's base steps). A queued message's
// execute step logs itself and hands the command to the queue with its number (below);
// the post-execute step reads the body, updates the table and the session timers,
// publishes the table for the timers and dispatches the game manager's operation to the
// main thread. "strikermoved", "fraud", "disconnected", "g" and the network strength act
// at once.
class GameService : public CarromService {
  public:
    // Post-execute step numbers, as the queue passes them back.
    enum Step : int {
        ConnectAck = 1, SeatsBroadcast = 2, STimeBroadcast = 3, GameStart = 4, TurnChangeBroadcast = 5,
        SeatCancel = 6, Striked = 8, Refresh = 9, ResultBroadcast = 10, TurnFinished = 11, RConAck = 12,
        ReFailed = 13, TurnSkippedAck = 14, ReceiveMessage = 15, StatusBroadcast = 16,
    };

    // The keyed dispatch of striker moves: a newer move is dropped while one is pending.
    static constexpr std::string_view kMoveStrikerKey = "ExecuteMoveStriker";

    void ExecuteG(const Cmd& command) override;
    void ExecuteConnectAck(const Cmd& command) override;
    void PostExecuteConnectAck(const Cmd& command) override;
    void ExecuteSeatsBroadcast(const Cmd& command) override;
    void PostExecuteSeatsBroadcast(const Cmd& command) override;
    void ExecuteSTimeBroadcast(const Cmd& command) override;
    void PostExecuteSTimeBroadcast(const Cmd& command) override;
    void ExecuteGamestartBroadcast(const Cmd& command) override;
    void PostExecuteGamestartBroadcast(const Cmd& command, bool isRefresh) override;
    void ExecuteRefresh(const Cmd& command) override;
    void ExecuteTurnChangeBroadcast(const Cmd& command) override;
    void PostExecuteTurnChangeBroadcast(const Cmd& command) override;
    void ExecuteNetworkSignal(const Cmd& command) override;
    void ExecuteSeatCancel(const Cmd& command) override;
    void PostExecuteSeatCancel(const Cmd& command) override;
    void ExecuteMoveStriker(const Cmd& command) override;
    void ExecuteStriked(const Cmd& command) override;
    void PostExecuteStriked(const Cmd& command) override;
    void ExecuteTurnFinished(const Cmd& command) override;
    void PostExecuteTurnFinished(const Cmd& command) override;
    void ExecuteRConAck(const Cmd& command) override;
    void PostExecuteRConAck(const Cmd& command) override;
    void ExecuteFraud(const Cmd& command) override;
    void ExecuteDisconnected(const Cmd& command) override;
    void ExecuteResultBroadcast(const Cmd& command) override;
    void PostExecuteResultBroadcast(const Cmd& command) override;
    void ExecuteReFailed(const Cmd& command) override;
    void PostExecuteReFailed(const Cmd& command) override;
    void ExecuteTurnSkippedAck(const Cmd& command) override;
    void PostExecuteTurnSkippedAck(const Cmd& command) override;
    void ExecuteReceiveMessage(const Cmd& command) override;
    void PostExecuteReceiveMessage(const Cmd& command) override;
    void ExecuteStatusBroadcast(const Cmd& command) override;
    void PostExecuteStatusBroadcast(const Cmd& command) override;

    // The queue's steps for "start" and "refresh".
    void PostExecuteStart(const Cmd& command) { PostExecuteGamestartBroadcast(command, false); }
    void PostExecuteRefresh(const Cmd& command) { PostExecuteGamestartBroadcast(command, true); }

    // Session::IQueuedSteps
    void ExecuteGameCommands(const std::shared_ptr<Session::SessionCommand>& command, int identifier) override;

  protected:
    // Logs the execute step and hands the command to the queue.
    void Queued(const Cmd& command, std::string_view operation, Step step);
    // The command's table; null (the message ends) when it is gone.
    static std::shared_ptr<Table> TableOf(const Cmd& command);
    // Sends "startA#" for the table.
    static void SendStartA(const Table& table);
};

}  // namespace Korvell::Games::Carrom
