/*
 * Adapts the session-facing ILudoGameManager interface to a LudoGameManager held through a weak
 * reference. Each override takes the same path: Get() resolves the reference to a raw pointer, and
 * the call goes on with its arguments unchanged only when that pointer is not null. The link keeps
 * no other state, queues nothing for later and reports nothing back, so a caller cannot tell a
 * dropped call from a delivered one. Table arguments stay references all the way through, so
 * whatever the manager changes in them is changed in the caller's table.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/session/ILudoGameManager.h"

namespace Korvell::Games::Ludo {

// The session's road to the Ludo game manager: forwards every call while the manager
// lives and drops it once the manager is destroyed, so a call dispatched after the scene
// went away cannot touch a freed component. Main thread.
class LudoManagerLink final : public ILudoGameManager {
  public:
    // Explicit, so a raw manager pointer never turns into a link by implicit conversion.
    explicit LudoManagerLink(LudoGameManager* manager) : manager_(manager) {}

    // The reference is resolved afresh in each override, and the pointer lives only as long as the
    // if statement. Caching it in a field would bring back the dangling pointer that the weak
    // reference is there to prevent. A new override needs the same test before it forwards.
    void SetConnected(float counter, Table& table) override {
        if (auto* m = Get())
            m->SetConnected(counter, table);
    }
    void SetGameConfigData(const ConnectAckData& data) override {
        if (auto* m = Get())
            m->SetGameConfigData(data);
    }
    void ArrangeSeatsOnTable(Table& table) override {
        if (auto* m = Get())
            m->ArrangeSeatsOnTable(table);
    }
    void StartGame(Table& table, bool isRefresh) override {
        if (auto* m = Get())
            m->StartGame(table, isRefresh);
    }
    void TurnChange(Table& table, const TurnChangeBroadcastData& data) override {
        if (auto* m = Get())
            m->TurnChange(table, data);
    }
    void DiceRolled(const DiceRolledBroadcastData& data) override {
        if (auto* m = Get())
            m->DiceRolled(data);
    }
    void PawnMoved(const PawnMovedBroadcastData& data) override {
        if (auto* m = Get())
            m->PawnMoved(data);
    }
    void SeatCancel(Table& table, const std::string& leftPlayer, bool isSelf, PawnType pawnType) override {
        if (auto* m = Get())
            m->SeatCancel(table, leftPlayer, isSelf, pawnType);
    }
    void ClosePlayer(Table& table, const std::string& leftPlayer, bool goBack) override {
        if (auto* m = Get())
            m->ClosePlayer(table, leftPlayer, goBack);
    }
    void SetRconData(Table& table, const RConAckData& data) override {
        if (auto* m = Get())
            m->SetRconData(table, data);
    }
    void SetResult(Table& table, const ResultBroadcastData& data) override {
        if (auto* m = Get())
            m->SetResult(table, data);
    }
    void ReceiveChatMessage(Table& table, const SendOrReceiveMessage& data) override {
        if (auto* m = Get())
            m->ReceiveChatMessage(table, data);
    }
    void OnPlayerDisconnected(Table& table, const std::string& playerName) override {
        if (auto* m = Get())
            m->OnPlayerDisconnected(table, playerName);
    }
    void FraudOnGame(Table& table, const FraudBroadcastData& data) override {
        if (auto* m = Get())
            m->FraudOnGame(table, data);
    }
    void OnNetworkStrengthUpdated(int32_t strength) override {
        if (auto* m = Get())
            m->OnNetworkStrengthUpdated(strength);
    }
    void OnReFailed() override {
        if (auto* m = Get())
            m->OnReFailed();
    }
    void OnNodeMisMatch() override {
        if (auto* m = Get())
            m->OnNodeMisMatch();
    }
    void ChannelDisconnected() override {
        if (auto* m = Get())
            m->ChannelDisconnected();
    }
    void ShowGameStartTimer(Table& table, int32_t count, bool show) override {
        if (auto* m = Get())
            m->ShowGameStartTimer(table, count, show);
    }
    void ShowGameTimer(Table& table, int32_t count, bool show) override {
        if (auto* m = Get())
            m->ShowGameTimer(table, count, show);
    }
    void UpdateTurnTimer(float remaining, int32_t totalTime) override {
        if (auto* m = Get())
            m->UpdateTurnTimer(remaining, totalTime);
    }

  private:
    // Gives null once the manager is gone, so callers test the result before using it. The pointer
    // is good for the current call only, because nothing in the link keeps the manager alive
    // between calls.
    LudoGameManager* Get() const { return manager_.get(); }
    // The link watches the manager and does not own it: destroying the link leaves the manager
    // alone.
    Engine::WeakRef<LudoGameManager> manager_;
};

}  // namespace Korvell::Games::Ludo
