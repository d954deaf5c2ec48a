// Arbitrary frames through the session channel's listener into the real Pool handlers,
// services and queue, with a live table and no network: nothing may crash, hang or throw
// (see ListenerFuzzDriver). Fresh sessions take each Pool service in turn: eight-ball
// and nine-ball on real-money tables, and eight-ball on a free table.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "../support/ListenerFuzzDriver.h"
#include "games/pool/protocol/GameTypes.h"
#include "games/pool/session/ApplicationContainer.h"
#include "games/pool/session/IPoolGameManager.h"
#include "games/pool/session/Table.h"

namespace {

using namespace Korvell::Games::Pool;

class QuietManager : public IPoolGameManager {
  public:
    void SetConnected(float, Table&) override {}
    void ArrangeSeatsOnTable(Table&) override {}
    void ShowGameStartTimer(int32_t, int32_t, bool) override {}
    void StartGame(Table&, bool) override {}
    void PlayHideImmediateAnimation() override {}
    void TurnChange(Table&, const TurnChangeBroadcastData&) override {}
    void SetTurnTimer(Table&, float, int32_t) override {}
    void SetOpponentAimData(Table&, const AimChangeEventData&) override {}
    void SetStriked(Table&, const StrikeEventData&) override {}
    void SetSynced(Table&, const SyncEventData&) override {}
    void SetTurnFinished(Table&, const TurnFinishedBroadcastData&) override {}
    void SetPocketCalled(Table&, const CallPocketData&) override {}
    void SetResult(Table&, const ResultBroadcastData&) override {}
    void SetRconData(Table&, const RConAckData&) override {}
    void SeatCancel(Table&, const std::string&, bool) override {}
    void FraudOnGame(Table&, const std::string&, const std::string&) override {}
    void Disconnected(Table&, const std::string&) override {}
    void OnNetworkStrengthUpdated(int32_t) override {}
    void ReceiveChatMessage(Table&, const SendOrReceiveMessage&) override {}
    void OnReFailed() override {}
    void ChannelDisconnected() override {}
};

Table MakeTable(std::string_view gameType, bool real) {
    Table table;
    table.isRealTable = real;
    table.gameDefinition.gameId = "P1";
    table.gameDefinition.gameType = std::string(gameType);
    table.gamePlayer.playerName = "alice";
    return table;
}

Korvell::Fuzzing::ListenerFuzzDriver<ApplicationContainer>& Driver() {
    static Korvell::Fuzzing::ListenerFuzzDriver<ApplicationContainer> driver(
        {MakeTable(GameTypes::Classic, true), MakeTable(GameTypes::NineBall, true),
         MakeTable(GameTypes::Classic, false)},
        std::make_shared<QuietManager>());
    return driver;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Driver();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Driver().Run(data, size);
    return 0;
}
