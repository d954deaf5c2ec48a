#pragma once

#include <cstdint>
#include <string>

#include "games/carrom/protocol/EventRecords.h"

namespace Korvell::Games::Carrom {

struct Table;
struct StrikerEventData;
struct TurnFinishedBroadcastData;
struct ResultBroadcastData;
struct RConAckData;
struct StatusBroadcastData;

// What the Carrom session asks of the game manager, one call per server message or
// timer tick. Every call arrives on the main thread through the main-thread dispatcher,
// with the live table where one is passed (it stays valid for the call). A call may
// throw; the dispatcher logs it.
class ICarromGameManager {
  public:
    virtual ~ICarromGameManager() = default;

    virtual void SetConnected(float counter, Table& table) = 0;
    virtual void ArrangeSeatsOnTable(Table& table) = 0;
    virtual void ShowGameStartTimer(Table& table, int32_t timerCount, bool show) = 0;
    virtual void StartGame(Table& table, bool isRefresh) = 0;
    virtual void TurnChange(Table& table, float turnTime) = 0;
    virtual void SetTurnTimer(Table& table, float remainingTime, int32_t totalTurnTime) = 0;
    virtual void SetOpponentStrikerData(Table& table, const StrikerEventData& strikerData) = 0;
    virtual void SetStriked(Table& table, const StrikerEventData& strikerData) = 0;
    virtual void SetTurnFinished(Table& table, const TurnFinishedBroadcastData& data) = 0;
    virtual void SetResult(Table& table, const ResultBroadcastData& data) = 0;
    virtual void SetRconData(Table& table, const RConAckData& data) = 0;
    // `goBack`: this player's seat was cancelled; the manager returns to the host.
    virtual void SeatCancel(Table& table, const std::string& leftPlayerName, bool goBack) = 0;
    virtual void FraudOnGame(Table& table, const std::string& code, const std::string& message) = 0;
    virtual void Disconnected(Table& table, const std::string& disconnectedPlayer) = 0;
    virtual void ChannelDisconnected() = 0;
    virtual void OnNetworkStrengthUpdated(int32_t strength) = 0;
    virtual void ReceiveChatMessage(Table& table, const SendOrReceiveMessage& message) = 0;
    virtual void OnReFailed() = 0;

    // Best of three and freestyle.
    virtual void ShowBoxGameStartTimer(float remainingTime, bool show) = 0;
    virtual void UpdateBoxGameStartTimer(int32_t remainingTime, bool show) = 0;
    virtual void ShowStatusDialog(const StatusBroadcastData& statusData) = 0;
    virtual void HideStatusDialog() = 0;
    virtual void SetRoundScore() = 0;
    virtual void UpdateStatusTimer(float remainingTime, int32_t totalTime) = 0;
    virtual void SetFreestyleUI() = 0;
};

}  // namespace Korvell::Games::Carrom
