/*
 * Interface through which table updates and timer ticks reach the game manager. The session timers
 * pass DispatchToManager a callable, which receives the live table and this manager and makes one
 * call here. Message data arrives by const reference while the table is mutable, so an
 * implementation can change the live table during a call.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Korvell::Games::Pool {

// Forward declarations suffice because the methods take these types by reference; an implementer
// that reads their fields must include the definitions.
struct AimChangeEventData;
struct CallPocketData;
struct RConAckData;
struct ResultBroadcastData;
struct SendOrReceiveMessage;
struct StrikeEventData;
struct SyncEventData;
struct Table;
struct TurnChangeBroadcastData;
struct TurnFinishedBroadcastData;

// What Pool's session asks of its game manager. Every call is made on the main thread
// (through the dispatcher) with the table the step updated.
class IPoolGameManager {
  public:
    virtual ~IPoolGameManager() = default;

    // ConATimer passes its integer tick count here, converted to float.
    virtual void SetConnected(float conATimer, Table& table) = 0;
    virtual void ArrangeSeatsOnTable(Table& table) = 0;
    // STimer keeps startCount fixed while timerCount varies: a countdown built with 5 sends (3, 5,
    // true) at count 3.
    virtual void ShowGameStartTimer(int32_t timerCount, int32_t startCount, bool show) = 0;
    virtual void StartGame(Table& table, bool isRefresh) = 0;
    virtual void PlayHideImmediateAnimation() = 0;
    virtual void TurnChange(Table& table, const TurnChangeBroadcastData& turnData) = 0;
    virtual void SetTurnTimer(Table& table, float remainingTime, int32_t totalTurnTime) = 0;
    virtual void SetOpponentAimData(Table& table, const AimChangeEventData& aimData) = 0;
    virtual void SetStriked(Table& table, const StrikeEventData& strikeData) = 0;
    virtual void SetSynced(Table& table, const SyncEventData& syncData) = 0;
    virtual void SetTurnFinished(Table& table, const TurnFinishedBroadcastData& data) = 0;
    virtual void SetPocketCalled(Table& table, const CallPocketData& data) = 0;
    virtual void SetResult(Table& table, const ResultBroadcastData& data) = 0;
    virtual void SetRconData(Table& table, const RConAckData& data) = 0;
    virtual void SeatCancel(Table& table, const std::string& leftPlayerName, bool takeBakToLobby) = 0;
    virtual void FraudOnGame(Table& table, const std::string& code, const std::string& message) = 0;
    virtual void Disconnected(Table& table, const std::string& disconnectedPlayer) = 0;
    virtual void OnNetworkStrengthUpdated(int32_t strength) = 0;
    virtual void ReceiveChatMessage(Table& table, const SendOrReceiveMessage& message) = 0;
    virtual void OnReFailed() = 0;
    virtual void ChannelDisconnected() = 0;
};

}  // namespace Korvell::Games::Pool
