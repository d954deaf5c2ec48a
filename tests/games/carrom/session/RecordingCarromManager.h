/*
 * Stands in for the game manager behind ICarromGameManager and turns the calls it receives into
 * short texts such as "SeatCancel(ravi,back)". The overrides build a text from a few telling
 * arguments and hand it to Add, which appends it to one list, so a test can compare a whole
 * sequence of calls with a list of strings. The two timer ticks stay out of that list:
 * SetTurnTimer leaves no trace and UpdateStatusTimer only raises a counter. Tables and messages
 * are only read, so recording does not change the session's state.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "common/json/NumberText.h"
#include "games/carrom/protocol/RConAckData.h"
#include "games/carrom/protocol/ResultBroadcastData.h"
#include "games/carrom/protocol/StatusBroadcastData.h"
#include "games/carrom/protocol/StrikerEventData.h"
#include "games/carrom/protocol/TurnFinishedBroadcastData.h"
#include "games/carrom/session/ICarromGameManager.h"
#include "games/carrom/session/Table.h"

namespace Korvell::Games::Carrom::Testing {

// Records every call the Carrom session makes, as short texts in order.
class RecordingCarromManager : public ICarromGameManager {
  public:
    std::vector<std::string> calls;

    // Floats go through the shared number formatter rather than std::to_string, which would pad
    // them to six decimals; expected texts must use that formatter's form.
    static std::string N(float v) { return Common::Json::NumberText::FormatFloat(v); }
    void Add(std::string call) { calls.push_back(std::move(call)); }

    void SetConnected(float c, Table&) override { Add("SetConnected(" + N(c) + ")"); }
    // Only the number of seats is kept, so a wrong seat order does not show in the text.
    void ArrangeSeatsOnTable(Table& t) override { Add("ArrangeSeatsOnTable(" + std::to_string(t.seats.size()) + ")"); }
    void ShowGameStartTimer(Table&, int32_t n, bool s) override {
        Add("ShowGameStartTimer(" + std::to_string(n) + "," + (s ? "true" : "false") + ")");
    }
    void StartGame(Table& t, bool r) override {
        // The coin type is read from the table at the time of the call; whatever is not White is
        // written as "Black".
        Add(std::string("StartGame(") + (r ? "refresh" : "start") + "," +
            (t.gamePlayer.assignedCoinType == CoinType::White ? "White" : "Black") + ")");
    }
    void TurnChange(Table& t, float time) override {
        Add("TurnChange(" + std::to_string(t.turnId) + "," + t.activePlayer + "," + N(time) + ")");
    }
    // Leaves no entry, so expected sequences do not depend on how many turn timer ticks arrive.
    void SetTurnTimer(Table&, float, int32_t) override {}
    void SetOpponentStrikerData(Table&, const StrikerEventData& d) override {
        Add("SetOpponentStrikerData(" + N(d.strikerPos.x) + ")");
    }
    void SetStriked(Table&, const StrikerEventData& d) override { Add("SetStriked(" + N(d.strikerForce.y) + ")"); }
    void SetTurnFinished(Table& t, const TurnFinishedBroadcastData& d) override {
        Add("SetTurnFinished(" + std::to_string(d.coins.size()) + "," + std::to_string(t.scores.size()) + ")");
    }
    void SetResult(Table&, const ResultBroadcastData& d) override { Add("SetResult(" + d.winnerName + ")"); }
    void SetRconData(Table&, const RConAckData& d) override {
        Add(std::string("SetRconData(") + (d.gameStarted() ? "started" : "waiting") + ")");
    }
    void SeatCancel(Table&, const std::string& left, bool goBack) override {
        Add("SeatCancel(" + left + "," + (goBack ? "back" : "stay") + ")");
    }
    // Keeps the code and drops the second string, so a test on this entry does not check that
    // text.
    void FraudOnGame(Table&, const std::string& code, const std::string&) override { Add("FraudOnGame(" + code + ")"); }
    void Disconnected(Table&, const std::string& who) override { Add("Disconnected(" + who + ")"); }
    void ChannelDisconnected() override { Add("ChannelDisconnected"); }
    void OnNetworkStrengthUpdated(int32_t s) override { Add("OnNetworkStrengthUpdated(" + std::to_string(s) + ")"); }
    void ReceiveChatMessage(Table&, const SendOrReceiveMessage& m) override { Add("ReceiveChatMessage(" + m.emojiId + ")"); }
    void OnReFailed() override { Add("OnReFailed"); }
    void ShowBoxGameStartTimer(float t, bool s) override {
        Add("ShowBoxGameStartTimer(" + N(t) + "," + (s ? "true" : "false") + ")");
    }
    void UpdateBoxGameStartTimer(int32_t t, bool s) override {
        Add("UpdateBoxGameStartTimer(" + std::to_string(t) + "," + (s ? "true" : "false") + ")");
    }
    void ShowStatusDialog(const StatusBroadcastData& d) override { Add("ShowStatusDialog(" + d.roundWinner + ")"); }
    void HideStatusDialog() override { Add("HideStatusDialog"); }
    void SetRoundScore() override { Add("SetRoundScore"); }
    // Counted instead of listed, so the number of ticks can be checked without filling the call
    // list.
    void UpdateStatusTimer(float, int32_t) override { statusTicks++; }
    void SetFreestyleUI() override { Add("SetFreestyleUI"); }

    int statusTicks = 0;
};

}  // namespace Korvell::Games::Carrom::Testing
