/*
 * Turns the calls that the session makes on its game manager into text lines and number lists that
 * a test can compare. Calls with a meaning of their own share one list, which keeps their order;
 * the three clocks write to separate lists, since their updates come in numbers that depend on
 * timing. No method acts on the game or answers the session, except that a turn change can be made
 * to throw. Nothing is locked, so the calls and the test's reads have to happen on one thread.
 */
#pragma once

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/ConnectAckData.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/FraudBroadcastData.h"
#include "games/ludo/protocol/PawnMovedBroadcastData.h"
#include "games/ludo/protocol/RConAckData.h"
#include "games/ludo/protocol/ResultBroadcastData.h"
#include "games/ludo/protocol/SendOrReceiveMessage.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"
#include "games/ludo/session/ILudoGameManager.h"

namespace Korvell::Games::Ludo::Testing {

// Records every game-manager call as one line, in order. Turn-clock updates are kept
// apart (they are many) as the remaining seconds shown.
class RecordingGameManager : public ILudoGameManager {
  public:
    // Tests compare these lines letter for letter, so changing a format below means changing the
    // expected strings as well.
    std::vector<std::string> calls;
    std::vector<float> turnClock;
    std::vector<int> startCountdown;
    std::vector<int> gameClock;
    // Stays set until the test resets it, so each later turn change throws too.
    bool failTurnChange = false;

    // The counter is cut to a whole number: 30.0 gives "SetConnected(30)".
    void SetConnected(float counter, Table&) override { Add("SetConnected(" + Num(counter) + ")"); }
    void SetGameConfigData(const ConnectAckData& d) override {
        Add("SetGameConfigData(" + std::to_string(d.turnTime) + ")");
    }
    void ArrangeSeatsOnTable(Table& t) override {
        Add("ArrangeSeatsOnTable(" + t.gamePlayer.assignedPawnType + ")");
    }
    void StartGame(Table&, bool isRefresh) override {
        Add(std::string("StartGame(") + (isRefresh ? "refresh" : "start") + ")");
    }
    void TurnChange(Table&, const TurnChangeBroadcastData& d) override {
        Add("TurnChange(" + std::to_string(d.turnId) + "," + d.activePlayer + ")");
        // Thrown after the call was recorded, so a failing turn change still shows up in the list.
        if (failTurnChange) {
            throw std::runtime_error("board not ready");
        }
    }
    void DiceRolled(const DiceRolledBroadcastData& d) override {
        Add("DiceRolled(" + std::to_string(d.rolledNumber) + ")");
    }
    void PawnMoved(const PawnMovedBroadcastData& d) override {
        Add("PawnMoved(" + std::to_string(d.pawnMoved.id) + ")");
    }
    // The colour is written as its number, which lets a test see the value chosen for an unknown
    // colour name, such as 4 for "Blue".
    void SeatCancel(Table&, const std::string& left, bool, PawnType type) override {
        Add("SeatCancel(" + left + "," + std::to_string(static_cast<int>(type)) + ")");
    }
    void ClosePlayer(Table&, const std::string& left, bool goBack) override {
        Add("ClosePlayer(" + left + "," + (goBack ? "back" : "stay") + ")");
    }
    void SetRconData(Table&, const RConAckData& d) override {
        Add("SetRconData(" + std::to_string(d.roundId) + ")");
    }
    void SetResult(Table&, const ResultBroadcastData& d) override { Add("SetResult(" + d.cause + ")"); }
    void ReceiveChatMessage(Table&, const SendOrReceiveMessage& d) override {
        Add("ReceiveChatMessage(" + d.emojiId + ")");
    }
    void OnPlayerDisconnected(Table&, const std::string& name) override {
        Add("OnPlayerDisconnected(" + name + ")");
    }
    void FraudOnGame(Table&, const FraudBroadcastData& d) override { Add("FraudOnGame(" + d.code + ")"); }
    void OnNetworkStrengthUpdated(int32_t s) override {
        Add("OnNetworkStrengthUpdated(" + std::to_string(s) + ")");
    }
    void OnReFailed() override { Add("OnReFailed"); }
    void OnNodeMisMatch() override { Add("OnNodeMisMatch"); }
    void ChannelDisconnected() override { Add("ChannelDisconnected"); }
    // The table and the flag are ignored; the list holds just the seconds shown, for example 3, 2,
    // 1, 0.
    void ShowGameStartTimer(Table&, int32_t count, bool) override { startCountdown.push_back(count); }
    void ShowGameTimer(Table&, int32_t count, bool) override { gameClock.push_back(count); }
    void UpdateTurnTimer(float remaining, int32_t) override { turnClock.push_back(remaining); }

  private:
    // Going through int avoids the six decimals that to_string gives a float and drops the
    // fraction, so 2.7 becomes "2".
    static std::string Num(float v) { return std::to_string(static_cast<int>(v)); }
    void Add(std::string line) { calls.push_back(std::move(line)); }
};

}  // namespace Korvell::Games::Ludo::Testing
