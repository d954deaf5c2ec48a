/*
 * Connects a small game to the shared session layers. InitializeHandlers registers one handler per
 * server message, and each handler calls an Execute step of the single TinyService. Except for a
 * move, which goes straight to the main-thread gateway, those steps queue the command with a step
 * number, and ExecuteGameCommands turns that number back into the matching Post step. Post steps
 * change the table and hand the manager its calls as dispatched actions. The container singleton
 * is the state they all share, and the steps look their table up there by the command's table id.
 */
#include "session/tinygame/TinyGame.h"

#include "session/container/ISessionGame.h"
#include "session/encoding/EncoderSupport.h"
#include "session/handlers/ErrorHandler.h"
#include "session/handlers/ServiceHandler.h"
#include "session/protocol/ClientProtocolNames.h"
#include "session/protocol/ServerProtocolNames.h"
#include "session/protocol/TableEventData.h"
#include "session/steps/SessionSteps.h"
#include "session/steps/StepTable.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Session::TinyGame {

namespace {

using Steps = SessionSteps;
using N = ServerProtocolNames;
using C = ClientProtocolNames;

TinyContainer& Container() {
    return TinyContainer::Instance();
}

// The tiny game's answers to the shared channel: "con#" at once, no cookie step.
class TinySessionGame final : public ISessionGame {
  public:
    ConnectPolicy Connect() const override { return ConnectPolicy::Immediate; }
    std::string SocketURL() const override { return Container().socketURL; }
    std::string ConfiguredCookie() const override { return {}; }
    // An unknown table gives nullopt rather than a default state, so the caller can tell "no such
    // table" from "table in the foreground".
    std::optional<TableState> StateOf(const std::string& tableName) const override {
        auto table = Container().GetTable(tableName);
        if (!table) {
            return std::nullopt;
        }
        return TableState{table->isAppInBackground, table->isRealTable};
    }
    std::optional<std::string> ConnectMessage(const std::string& tableName, bool reconnect) const override {
        auto table = Container().GetTable(tableName);
        if (!table) {
            return std::nullopt;
        }
        // Both texts are built from the table as it is at the time of the call. Only the first
        // connect carries the auth token; the reconnect text has just the base fields.
        return reconnect ? TinyEncoder::ReConnect(*table) : TinyEncoder::Connect(*table);
    }
    void ChannelDisconnected() override {
        if (auto manager = Container().GetGameManager()) {
            manager->ChannelDisconnected();
        }
    }
};

// Maps each queued step number to its Post method. A new queued message needs an entry here as
// well as its enum value and its handler. Moves have no entry because ExecuteMove never queues
// them.
const StepTable<TinyService>& PostSteps() {
    using S = TinyService;
    static const StepTable<TinyService> table{
        {S::ConnectAck, &S::PostConnectAck}, {S::Start, &S::PostStart},   {S::Refresh, &S::PostRefresh},
        {S::Turn, &S::PostTurn},             {S::Result, &S::PostResult}, {S::RConAck, &S::PostRConAck},
    };
    return table;
}

}  // namespace

// ------------------------------------------------------------------ service

void TinyService::ExecuteGameCommands(const std::shared_ptr<SessionCommand>& command, int identifier) {
    if (command) {
        PostSteps().Run(*this, identifier, command);
    }
}

// The queue is given shared_from_this(), so the service must be owned by a shared_ptr, as
// GetGameService makes it. The channel is acknowledged with false here and with true only once
// PostConnectAck runs.
void TinyService::ExecuteConnectAck(const Cmd& command) {
    Steps::AcknowledgeChannel(command->tableID, false);
    Container().Queue().PostExecute(command, ConnectAck, shared_from_this());
}

void TinyService::ExecuteStart(const Cmd& command) {
    Container().Queue().PostExecute(command, Start, shared_from_this());
}

void TinyService::ExecuteRefresh(const Cmd& command) {
    Container().Queue().PostExecute(command, Refresh, shared_from_this());
}

void TinyService::ExecuteTurn(const Cmd& command) {
    Container().Queue().PostExecute(command, Turn, shared_from_this());
}

void TinyService::ExecuteRConAck(const Cmd& command) {
    Steps::AcknowledgeChannel(command->tableID, false);
    Container().Queue().PostExecute(command, RConAck, shared_from_this());
}

void TinyService::ExecuteResult(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    // Checked before queueing, so a result that belongs to another game never reaches PostResult,
    // which would close the channel.
    if (!table || Steps::ForAnotherTable(command, table->gameDefinition.gameId)) {
        return;
    }
    Container().Queue().PostExecute(command, Result, shared_from_this());
}

void TinyService::ExecuteMove(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    // The body is read now and only the target place is captured. If moves to 3 and then 5 arrive
    // before the main thread runs, the action for 3 is replaced and the manager sees only 5.
    const auto move = Steps::ReadBody<TinyMove>(command);
    // A newer move replaces one not yet shown: the screen jumps to the latest place.
    MainThreadGateway::DispatchKeyed(
        "TinyMove",
        [table, to = move.to] {
            // The manager is looked up when the action runs, not when it is dispatched, as it may
            // be absent by then.
            if (auto manager = Container().GetGameManager()) {
                manager->Moved(*table, to);
            }
        },
        MainThreadGateway::KeyPolicy::ReplacePending);
}

void TinyService::PostConnectAck(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    const auto cona = Steps::ReadBody<TinyCona>(command);
    Steps::RemoveTimer(command->tableID, TimerNames::TO);
    Steps::AcknowledgeChannel(command->tableID, true);
    // An acknowledgement without a game id keeps the id the table already has. The id is set
    // before Publish so that what is published includes it.
    table->gameDefinition.gameId = cona.gameId.empty() ? table->gameDefinition.gameId : cona.gameId;
    Container().Publish(command->tableID);
    Container().DispatchWith(table, [](TinyTable& live, ITinyManager& manager) { manager.Connected(live); });
}

// Start and refresh share this path and differ only in the flag the manager receives. Timers of
// the earlier state go first, so no old countdown runs on into the started game.
void TinyService::ApplyStart(const Cmd& command, bool isRefresh) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    Steps::RemoveTimers(command->tableID);
    table->gameStarted = true;
    Container().Publish(command->tableID);
    Container().DispatchKeptWith(table, [isRefresh](TinyTable& live, ITinyManager& manager) {
        // The manager starts the game before "startA#" is sent, within one action. If StartGame
        // throws, the text is not sent.
        manager.StartGame(live, isRefresh);
        Steps::Send(live.tableName, TinyEncoder::StartA(live));
    });
}

void TinyService::PostStart(const Cmd& command) {
    ApplyStart(command, false);
}

void TinyService::PostRefresh(const Cmd& command) {
    ApplyStart(command, true);
}

void TinyService::PostTurn(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    const auto turn = Steps::ReadBody<TinyTurn>(command);
    // Must come before this step's own dispatch at the end, or the new TurnChange could be dropped
    // along with the outdated actions.
    Steps::DropPendingActions();
    table->activePlayer = turn.activePlayer;
    table->turnId = turn.turnId;
    Container().Publish(command->tableID);
    // The snapshot is fetched after the new player and turn id are set and published, so the
    // timer's "tte#" text belongs to this turn. With a second of 1000 ms, 15 seconds remaining
    // gives 375 ticks.
    Steps::ReplaceTimer(command->tableID, TimerNames::TT,
                        std::make_shared<TinyTurnTimer>(Steps::Truncate(turn.remainingTime), 1000,
                                                        Steps::Truncate(turn.maxTurnTime), command->tableID,
                                                        Container().GetSnapshot(command->tableID)));
    Container().DispatchWith(table, [](TinyTable& live, ITinyManager& manager) { manager.TurnChange(live); });
}

void TinyService::PostResult(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    const auto result = Steps::ReadBody<TinyResult>(command);
    // Only the closing depends on a channel still being there; the game is marked as ended and the
    // result shown either way.
    if (Steps::ChannelExists(command->tableID)) {
        Steps::CloseChannel(command->tableID);
        Steps::RemoveTimers(command->tableID);
    }
    table->gameStarted = false;
    Container().DispatchWith(table, [result](TinyTable& live, ITinyManager& manager) { manager.SetResult(live, result); });
}

void TinyService::PostRConAck(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    // Actions and timers from before the reconnect are cleared first, so Connected is dispatched
    // after the drop and survives it. No countdown is started here; that happens in PostTurn.
    Steps::DropPendingActions();
    Steps::RemoveTimers(command->tableID);
    Steps::AcknowledgeChannel(command->tableID, true);
    Container().DispatchWith(table, [](TinyTable& live, ITinyManager& manager) { manager.Connected(live); });
}

// Both arguments are ignored: every table gets the same service, which therefore keeps no state of
// its own per table.
std::shared_ptr<TinyService> TinyLocator::GetGameService(const std::string&, bool) {
    static const auto service = std::make_shared<TinyService>();
    return service;
}

// ------------------------------------------------------------------ encoder

std::string TinyEncoder::Connect(const TinyTable& table) {
    auto record = EncoderSupport::FromTable<TinyConnect>(table);
    // The token sits inside the table's game definition, so it is copied explicitly.
    record.authToken = table.gameDefinition.authToken;
    return EncoderSupport::Frame(C::Con, record);
}

std::string TinyEncoder::ReConnect(const TinyTable& table) {
    return EncoderSupport::Frame(C::RCon, EncoderSupport::FromTable<TinyBaseModel>(table));
}

std::string TinyEncoder::StartA(const TinyTable& table) {
    return EncoderSupport::Frame(C::StartA, EncoderSupport::FromTable<TableEventData<TinyBaseModel>>(table));
}

std::string TinyEncoder::TTE(const TinyTable& table) {
    return EncoderSupport::Frame(C::TTE, EncoderSupport::FromTable<TableEventData<TinyBaseModel>>(table));
}

// ------------------------------------------------------------------ container and timer

TinyContainer& TinyContainer::Instance() {
    static TinyContainer container;
    return container;
}

TinyContainer::TinyContainer() : SessionContainer({{"start", 1}, {"rcona", 1}}) {}

std::string TinyContainer::InitializeHandlers(const TinyTable& table) {
    using H = ServiceHandler<TinyService, TinyLocator>;
    using S = TinyService;
    // Binds a handler name to a member function of the service; ServiceHandler gets the service
    // type and its locator as template arguments.
    auto make = [](const char* name, H::Step step) { return std::make_shared<H>(name, step); };
    HandlerTable handlers{
        {N::CONA, make("TinyConAckHandler", &S::ExecuteConnectAck)},
        {N::ERROR, std::make_shared<ErrorHandler>()},
        {N::START, make("TinyStartHandler", &S::ExecuteStart)},
        {N::REFRESH, make("TinyRefreshHandler", &S::ExecuteRefresh)},
        {N::TURNCHANGE, make("TinyTurnHandler", &S::ExecuteTurn)},
        {"moved", make("TinyMoveHandler", &S::ExecuteMove)},
        {N::RESULT, make("TinyResultHandler", &S::ExecuteResult)},
        {N::RCONA, make("TinyReconnectAckHandler", &S::ExecuteRConAck)},
    };
    // Installed before Register, so the session's connect policy and texts are in place when the
    // table is registered.
    SessionGame::Install(std::make_shared<TinySessionGame>());
    return Register(table, std::move(handlers), [] {});
}

// The remaining time is captured by value because the action may run after this tick has returned.
void TinyTurnTimer::OnRemaining(float remaining, int32_t) {
    Container().DispatchToManager(tableName,
                                  [remaining](TinyTable&, ITinyManager& manager) { manager.TurnClock(remaining); });
}

std::string TinyTurnTimer::TteFrame(const TinyTable& snapshot) const {
    return TinyEncoder::TTE(snapshot);
}

}  // namespace Korvell::Session::TinyGame
