#pragma once

#include <memory>
#include <string>
#include <vector>

#include "session/container/SessionContainer.h"
#include "session/queue/IQueuedSteps.h"
#include "session/queue/SessionCommand.h"
#include "session/timers/TurnCountdown.h"
#include "session/tinygame/TinyRecords.h"

namespace Korvell::Session::TinyGame {

// What the tiny game's session asks of its game manager; the test records every call.
class ITinyManager {
  public:
    virtual ~ITinyManager() = default;
    virtual void Connected(TinyTable& table) = 0;
    virtual void StartGame(TinyTable& table, bool isRefresh) = 0;
    virtual void TurnChange(TinyTable& table) = 0;
    virtual void Moved(TinyTable& table, int to) = 0;
    virtual void SetResult(TinyTable& table, const TinyResult& result) = 0;
    virtual void ChannelDisconnected() = 0;
    virtual void TurnClock(float remaining) = 0;
};

// The tiny game's service: one execute step per message, the queued ones' post-execute
// steps in a step table.
class TinyService : public IQueuedSteps, public std::enable_shared_from_this<TinyService> {
  public:
    using Cmd = std::shared_ptr<SessionCommand>;
    enum Step : int { ConnectAck = 1, Start = 2, Refresh = 3, Turn = 4, Result = 5, RConAck = 6 };

    void ExecuteConnectAck(const Cmd& command);
    void ExecuteStart(const Cmd& command);
    void ExecuteRefresh(const Cmd& command);
    void ExecuteTurn(const Cmd& command);
    void ExecuteMove(const Cmd& command);
    void ExecuteResult(const Cmd& command);
    void ExecuteRConAck(const Cmd& command);

    void PostConnectAck(const Cmd& command);
    void PostStart(const Cmd& command);
    void PostRefresh(const Cmd& command);
    void PostTurn(const Cmd& command);
    void PostResult(const Cmd& command);
    void PostRConAck(const Cmd& command);

    void ExecuteGameCommands(const std::shared_ptr<SessionCommand>& command, int identifier) override;

  private:
    void ApplyStart(const Cmd& command, bool isRefresh);
};

struct TinyLocator {
    static std::shared_ptr<TinyService> GetGameService(const std::string& key, bool isRealTable);
};

// The tiny game's texts: "con#", "rcon#", "startA#", "tte#".
struct TinyEncoder {
    static std::string Connect(const TinyTable& table);
    static std::string ReConnect(const TinyTable& table);
    static std::string StartA(const TinyTable& table);
    static std::string TTE(const TinyTable& table);
};

// The tiny game's container: its handler table, "start" and "rcona" windows of one
// second, and "con#" as soon as the channel opens.
class TinyContainer : public SessionContainer<TinyTable, ITinyManager> {
  public:
    static TinyContainer& Instance();
    std::string InitializeHandlers(const TinyTable& table);

    // The address the channel opens (the tiny game's build configuration).
    std::string socketURL;

  private:
    TinyContainer();
};

class TinyTurnTimer : public TurnCountdown<TinyTable> {
  public:
    using TurnCountdown::TurnCountdown;

  protected:
    void OnRemaining(float remaining, int32_t totalTime) override;
    std::string TteFrame(const TinyTable& snapshot) const override;
};

}  // namespace Korvell::Session::TinyGame
