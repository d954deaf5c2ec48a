// Arbitrary frames through the session channel's listener into the real Carrom
// handlers, services and queue, with a live table and no network: nothing may crash,
// hang or throw (see ListenerFuzzDriver). Fresh sessions take each Carrom service in
// turn: classic and best of three, freestyle, and a free table.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "../support/ListenerFuzzDriver.h"
#include "games/carrom/protocol/GameTypes.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/session/ICarromGameManager.h"
#include "games/carrom/session/Table.h"

namespace {

using namespace Korvell::Games::Carrom;

// Hands each fuzz input to one driver that lives as long as the process and holds four prepared
// tables. The manager given to it has an empty body for every callback, so whatever the session
// code reports to the game ends here and no scene is needed. The driver is built once, before the
// first input, and then reused by each later one.
class QuietManager : public ICarromGameManager {
  public:
    void SetConnected(float, Table&) override {}
    void ArrangeSeatsOnTable(Table&) override {}
    void ShowGameStartTimer(Table&, int32_t, bool) override {}
    void StartGame(Table&, bool) override {}
    void TurnChange(Table&, float) override {}
    void SetTurnTimer(Table&, float, int32_t) override {}
    void SetOpponentStrikerData(Table&, const StrikerEventData&) override {}
    void SetStriked(Table&, const StrikerEventData&) override {}
    void SetTurnFinished(Table&, const TurnFinishedBroadcastData&) override {}
    void SetResult(Table&, const ResultBroadcastData&) override {}
    void SetRconData(Table&, const RConAckData&) override {}
    void SeatCancel(Table&, const std::string&, bool) override {}
    void FraudOnGame(Table&, const std::string&, const std::string&) override {}
    void Disconnected(Table&, const std::string&) override {}
    void ChannelDisconnected() override {}
    void OnNetworkStrengthUpdated(int32_t) override {}
    void ReceiveChatMessage(Table&, const SendOrReceiveMessage&) override {}
    void OnReFailed() override {}
    void ShowBoxGameStartTimer(float, bool) override {}
    void UpdateBoxGameStartTimer(int32_t, bool) override {}
    void ShowStatusDialog(const StatusBroadcastData&) override {}
    void HideStatusDialog() override {}
    void SetRoundScore() override {}
    void UpdateStatusTimer(float, int32_t) override {}
    void SetFreestyleUI() override {}
};

// The tables share game id and player name and differ just in game type and the real-table flag;
// the first and fourth have the same type and differ by the flag alone.
Table MakeTable(std::string_view gameType, bool real) {
    Table table;
    table.isRealTable = real;
    table.gameDefinition.gameId = "C1";
    table.gameDefinition.gameType = std::string(gameType);
    table.gamePlayer.playerName = "alice";
    return table;
}

Korvell::Fuzzing::ListenerFuzzDriver<ApplicationContainer>& Driver() {
    // A function-local static is constructed on the first call, and later calls return the same
    // object, tables and manager included.
    static Korvell::Fuzzing::ListenerFuzzDriver<ApplicationContainer> driver(
        {MakeTable(GameTypes::ClassicRegular, true), MakeTable(GameTypes::ClassicBo3, true),
         MakeTable(GameTypes::FreestyleRegular, true), MakeTable(GameTypes::ClassicRegular, false)},
        std::make_shared<QuietManager>());
    return driver;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Called for its side effect: libFuzzer runs this function once before any input, so the cost
    // of building the driver is not charged to the first one.
    Driver();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Driver().Run(data, size);
    return 0;
}
