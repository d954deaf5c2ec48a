// Arbitrary frames through GameListener::ReadMessage into the real Ludo handlers,
// services and queue, with a live table and no network: nothing may crash, hang or throw
// (see ListenerFuzzDriver).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "../support/ListenerFuzzDriver.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/ConnectAckData.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/ILudoGameManager.h"

namespace {

using namespace Korvell::Games::Ludo;

// Runs each fuzz input through a single driver set up with one real table and a manager that
// ignores every callback. The session code can thus call the game at any point without a scene
// behind it. Setup happens once at fuzzer start, and the same driver object then serves every
// input.
class QuietManager : public ILudoGameManager {
  public:
    void SetConnected(float, Table&) override {}
    void SetGameConfigData(const ConnectAckData&) override {}
    void ArrangeSeatsOnTable(Table&) override {}
    void StartGame(Table&, bool) override {}
    void TurnChange(Table&, const TurnChangeBroadcastData&) override {}
    void DiceRolled(const DiceRolledBroadcastData&) override {}
    void PawnMoved(const PawnMovedBroadcastData&) override {}
    void SeatCancel(Table&, const std::string&, bool, PawnType) override {}
    void ClosePlayer(Table&, const std::string&, bool) override {}
    void SetRconData(Table&, const RConAckData&) override {}
    void SetResult(Table&, const ResultBroadcastData&) override {}
    void ReceiveChatMessage(Table&, const SendOrReceiveMessage&) override {}
    void OnPlayerDisconnected(Table&, const std::string&) override {}
    void FraudOnGame(Table&, const FraudBroadcastData&) override {}
    void OnNetworkStrengthUpdated(int32_t) override {}
    void OnReFailed() override {}
    void OnNodeMisMatch() override {}
    void ChannelDisconnected() override {}
    void ShowGameStartTimer(Table&, int32_t, bool) override {}
    void ShowGameTimer(Table&, int32_t, bool) override {}
    void UpdateTurnTimer(float, int32_t) override {}
};

// Returned by value, so the driver's list is filled from a table that nothing else refers to.
Table RealTable() {
    Table table;
    table.isRealTable = true;
    table.gameDefinition.gameId = "G1";
    table.gameDefinition.gameType = "speed_regular";
    table.gamePlayer.playerName = "alice";
    return table;
}

Korvell::Fuzzing::ListenerFuzzDriver<ApplicationContainer>& Driver() {
    // Built on the first call and kept until the process exits; every caller gets a reference to
    // this one instance, so its state is shared between inputs.
    static Korvell::Fuzzing::ListenerFuzzDriver<ApplicationContainer> driver({RealTable()},
                                                                             std::make_shared<QuietManager>());
    return driver;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Forces construction before the first input, which keeps setup out of that input's running
    // time. The returned reference is not needed here.
    Driver();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes go in unchanged with their length, so a zero byte does not end the input early.
    Driver().Run(data, size);
    return 0;
}
