// Arbitrary frames through GameListener::ReadMessage into the real Ludo handlers,
// services and queue, with a live table and no network: nothing may crash, hang or throw.
// Delayed commands are run and dispatched game-manager calls are played after each frame.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/ConnectAckData.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "session/channel/GameAttachment.h"
#include "games/ludo/session/GameListener.h"
#include "games/ludo/session/ILudoGameManager.h"
#include "networking/threads/ThreadMonitors.h"
#include "session/services/MainThreadGateway.h"
#include "session/timers/SessionTiming.h"

namespace {

using namespace Korvell::Games::Ludo;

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

std::mutex gDispatchMutex;  // timers dispatch from their own threads

std::deque<Korvell::Session::MainThreadGateway::Action>& Dispatched() {
    static std::deque<Korvell::Session::MainThreadGateway::Action> actions;
    return actions;
}

std::shared_ptr<GameListener>& Listener() {
    static std::shared_ptr<GameListener> listener;
    return listener;
}

// A live table (again after "result" or "closea" cleared the session).
void EnsureTable() {
    auto& container = ApplicationContainer::Instance();
    auto& listener = Listener();
    if (listener && container.GetTable(listener->gameAttachment->identifier)) {
        return;
    }
    Table table;
    table.isRealTable = true;
    table.gameDefinition.gameId = "G1";
    table.gameDefinition.gameType = "speed_regular";
    table.gamePlayer.playerName = "alice";
    const std::string name = container.InitializeHandlers(table);
    auto attachment = std::make_shared<Korvell::Session::GameAttachment>();
    attachment->identifier = name;
    attachment->gameType = table.gameDefinition.gameType;
    listener = std::make_shared<GameListener>(attachment, table.gameDefinition);
}

// Plays the game-manager calls dispatched so far (from the handlers or the timers).
void PlayDispatched() {
    for (;;) {
        Korvell::Session::MainThreadGateway::Action action;
        {
            std::lock_guard lock(gDispatchMutex);
            if (Dispatched().empty())
                break;
            action = std::move(Dispatched().front());
            Dispatched().pop_front();
        }
        try {
            action();  // a failing game-manager call is the dispatcher's to log
        } catch (...) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Long server clocks must not pile up threads: one protocol second is 1 ms here.
    Korvell::Session::SessionTiming::SetSecondMs(1);
    Korvell::Session::MainThreadGateway::SetBackend({[](Korvell::Session::MainThreadGateway::Action action) {
                                                         std::lock_guard lock(gDispatchMutex);
                                                         if (Dispatched().size() < 4096)
                                                             Dispatched().push_back(std::move(action));
                                                     },
                                                     [] {
                                                         std::lock_guard lock(gDispatchMutex);
                                                         Dispatched().clear();
                                                     }});
    ApplicationContainer::Instance().SetGameManager(std::make_shared<QuietManager>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureTable();
    Listener()->ReadMessage(std::string(reinterpret_cast<const char*>(data), size));
    ApplicationContainer::Instance().Update(5.0);
    PlayDispatched();
    // The session timers a frame started end with it: no timer thread may outlive the
    // input (the fuzzer's leak check and the process exit must see a quiet process).
    Korvell::Networking::Websockets::ThreadMonitors::Instance().ShutDownAll();
    PlayDispatched();
    return 0;
}
