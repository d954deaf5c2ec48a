#pragma once

#include <cstdint>
#include <string>

#include "games/ludo/board/PawnType.h"
#include "games/ludo/protocol/FraudBroadcastData.h"
#include "games/ludo/protocol/SendOrReceiveMessage.h"

namespace Korvell::Games::Ludo {

struct Table;
struct ConnectAckData;
struct TurnChangeBroadcastData;
struct DiceRolledBroadcastData;
struct PawnMovedBroadcastData;
struct RConAckData;
struct ResultBroadcastData;

// What the session stack asks of the Ludo game manager. Every call arrives on the main
// thread through the main-thread dispatcher, with the live table (which stays valid for
// the call). A call may throw; the dispatcher logs it, and TurnChange's failure is
// also reported to the server.
class ILudoGameManager {
  public:
    virtual ~ILudoGameManager() = default;

    virtual void SetConnected(float counter, Table& table) = 0;
    virtual void SetGameConfigData(const ConnectAckData& data) = 0;
    virtual void ArrangeSeatsOnTable(Table& table) = 0;
    virtual void StartGame(Table& table, bool isRefresh) = 0;
    virtual void TurnChange(Table& table, const TurnChangeBroadcastData& data) = 0;
    virtual void DiceRolled(const DiceRolledBroadcastData& data) = 0;
    virtual void PawnMoved(const PawnMovedBroadcastData& data) = 0;
    virtual void SeatCancel(Table& table, const std::string& leftPlayer, bool isSelf, PawnType pawnType) = 0;
    // `goBack`: this player left; the manager returns to the host after 1 s.
    virtual void ClosePlayer(Table& table, const std::string& leftPlayer, bool goBack) = 0;
    virtual void SetRconData(Table& table, const RConAckData& data) = 0;
    virtual void SetResult(Table& table, const ResultBroadcastData& data) = 0;
    virtual void ReceiveChatMessage(Table& table, const SendOrReceiveMessage& data) = 0;
    virtual void OnPlayerDisconnected(Table& table, const std::string& playerName) = 0;
    virtual void FraudOnGame(Table& table, const FraudBroadcastData& data) = 0;
    virtual void OnNetworkStrengthUpdated(int32_t strength) = 0;
    virtual void OnReFailed() = 0;
    virtual void OnNodeMisMatch() = 0;
    virtual void ChannelDisconnected() = 0;
    virtual void ShowGameStartTimer(Table& table, int32_t count, bool show) = 0;
    virtual void ShowGameTimer(Table& table, int32_t count, bool show) = 0;
    virtual void UpdateTurnTimer(float remaining, int32_t totalTime) = 0;
};

}  // namespace Korvell::Games::Ludo
