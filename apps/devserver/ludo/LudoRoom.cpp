/*
 * Runs one Ludo table from the first seat to the result. Client frames enter through OnFrame,
 * rules_ decides what they do, and the outcome goes out as frames to the seats. The stage moves
 * from waiting through countdown and playing to over, though unfilled seats lead straight from
 * waiting to over. In a match, BeginTurn, RollFor, MoveFor and Advance form the loop, driven by
 * clients, by timers or by the bot timer. rules_ stays null until StartMatch or SeatWaitOver
 * creates it, so handlers check the stage before they use it.
 */
#include "devserver/ludo/LudoRoom.h"
#include "common/extensions/StringExtensions.h"

#include <algorithm>
#include <boost/json.hpp>
#include <cctype>

#include "common/json/JsonRecord.h"
#include "devserver/rooms/RoomReplies.h"
#include "devserver/ludo/LudoBot.h"
#include "games/ludo/board/PawnType.h"
#include "games/ludo/protocol/CloseAckData.h"
#include "games/ludo/protocol/ConnectAckData.h"
#include "games/ludo/protocol/ConnectEventData.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/DisconnectedBroadcastData.h"
#include "games/ludo/protocol/FraudBroadcastData.h"
#include "games/ludo/protocol/MovePawnData.h"
#include "games/ludo/protocol/PawnMovedAckData.h"
#include "games/ludo/protocol/PawnMovedBroadcastData.h"
#include "games/ludo/protocol/RConAckData.h"
#include "games/ludo/protocol/ReconnectEventData.h"
#include "games/ludo/protocol/ResultBroadcastData.h"
#include "games/ludo/protocol/RollDiceData.h"
#include "games/ludo/protocol/STimeBroadcastData.h"
#include "games/ludo/protocol/SeatCancelBroadcastData.h"
#include "games/ludo/protocol/SeatsBroadcastData.h"
#include "games/ludo/protocol/SendOrReceiveMessage.h"
#include "games/ludo/protocol/StartBroadcastData.h"
#include "games/ludo/protocol/TTEEventData.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"

namespace Korvell::DevServer::Ludo {

namespace Wire = Korvell::Games::Ludo;
namespace Json = Korvell::Common::Json;

namespace {

constexpr double kTurnGrace = 1.0;            // the client's own clock sends "tte#" first
constexpr double kWalkSecondsPerCell = 0.25;  // about a client's hop from cell to cell

template <class Record>
std::string Frame(std::string_view name, const Record& record) {
    // A frame is the event name, a '#' and the record as JSON, such as cona#{...}.
    std::string frame(name);
    frame += '#';
    frame += Json::Write(record);
    return frame;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return Common::StringExtensions::IsEqualsIgnoreCase(a, b);
}

std::string ColourName(int colour) {
    return std::string(Wire::PawnTypeName(Wire::PawnTypeFromIndex(colour)));
}

// Takes both ends of a step as path progress and writes them as wire cells. MoveFor passes
// different ends; the shorter overload below passes the same progress twice for a pawn that stands
// still.
Wire::PawnInfo PawnRecord(int colour, int id, int fromProgress, int toProgress, int score) {
    Wire::PawnInfo pawn;
    pawn.id = id;
    pawn.currentIndex = LudoBoard::CellIndex(colour, fromProgress);
    pawn.targetIndex = LudoBoard::CellIndex(colour, toProgress);
    pawn.score = score;
    pawn.color = ColourName(colour);
    // Only ring cells can be marked safe; a pawn in its lane, at the goal or in the yard gets
    // false.
    pawn.isSafe = LudoBoard::IsOnRing(toProgress) && LudoBoard::IsSafeCell(pawn.targetIndex);
    return pawn;
}

Wire::PawnInfo PawnRecord(const PlayerState& player, const PawnState& pawn) {
    return PawnRecord(player.colour, pawn.id, pawn.progress, pawn.progress, pawn.score);
}

}  // namespace

LudoRoom::LudoRoom(RoomHost& host, DiceSource& dice, const ServerOptions& options, std::string gameId,
                   std::string gameType, int players, std::string cookie)
    : host_(host), dice_(dice), options_(options), gameId_(std::move(gameId)), cookie_(std::move(cookie)) {
    auto config = LudoRulesConfig::For(gameType, players);
    // A type that gives no configuration falls back to speed_regular, with four players if four
    // were asked for and two otherwise. From here on config_.players is the table size, not the
    // argument.
    if (!config)
        config = LudoRulesConfig::For("speed_regular", players == 4 ? 4 : 2);
    config_ = *config;
    createdAt_ = host_.Now();
    // The seat clock starts when the room is created, not when the first player connects, and
    // SeatWaitLeft counts from the same moment.
    seatWaitTimer_ = host_.Schedule(options_.seatWait, [this] {
        // The id is cleared as soon as a timer fires, so that a later CancelTimer does not cancel
        // one that has already run. The other callbacks do the same.
        seatWaitTimer_ = 0;
        SeatWaitOver();
    });
    host_.Log("room " + gameId_ + " created: " + std::string(GameTypeName(config_.variant)) + ", " +
              std::to_string(config_.players) + " players");
}

LudoRoom::~LudoRoom() {
    // The scheduled callbacks hold a bare pointer to this room, so none may stay scheduled after
    // it is gone.
    CancelAllTimers();
}

void LudoRoom::CancelTimer(TimerId& timer) {
    // Zero means that no timer is set. The id is taken by reference so that the member itself is
    // reset and a second cancel does nothing.
    if (timer != 0)
        host_.Cancel(timer);
    timer = 0;
}

void LudoRoom::CancelAllTimers() {
    for (TimerId* timer :
         {&seatWaitTimer_, &startTimer_, &gameTimer_, &turnTimer_, &advanceTimer_, &botTimer_})
        CancelTimer(*timer);
    for (auto& seat : seats_) CancelTimer(seat.reconnectTimer);
}

// ---------------------------------------------------------------- routing

void LudoRoom::OnFrame(PeerId peer, const Session::InboundMessage& message) {
    // Names are compared in lower case. The two joining messages come first because their sender
    // may not have a seat yet; the handlers after the seat check can count on SeatOfPeer finding
    // one.
    const std::string& name = message.protocolName;
    if (name == "con")
        return OnConnect(peer, message.body);
    if (name == "rcon")
        return OnReconnect(peer, message.body);
    if (SeatOfPeer(peer) < 0)
        return SendError(peer, "not seated at table " + gameId_ + ": send con# first");
    if (name == "rolldice")
        return OnRoll(peer, message.body);
    if (name == "movepawn")
        return OnMove(peer, message.body);
    if (name == "pawnmoveda")
        return OnMoveAck(peer, message.body);
    if (name == "tte")
        return OnTurnTimeOut(peer, message.body);
    if (name == "close")
        return OnClose(peer);
    if (name == "sendmessage")
        return OnChat(peer, message.body);
    if (name == "refresh")
        return OnRefresh(peer);
    if (name == "ps" || name == "starta" || name == "db")
        return;  // acknowledgements and client logs: the frame log has them
    SendError(peer, "unknown message \"" + name + "\"");
}

void LudoRoom::SendError(PeerId peer, std::string_view what) {
    RoomReplies::Error(host_, peer, gameId_, what);
}

void LudoRoom::Broadcast(const std::string& frame, PeerId except) {
    RoomReplies::Broadcast(host_, seats_, frame, except);
}

int LudoRoom::SeatOfPeer(PeerId peer) const {
    // Bots and disconnected players all have peer 0, so 0 must never match a seat.
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i].peer == peer && peer != 0)
            return static_cast<int>(i);
    return -1;
}

// Names match without regard to case. Seats marked left are passed over, so a player who left
// during the countdown cannot be found again by name.
int LudoRoom::SeatOfName(std::string_view name) const {
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (!seats_[i].left && EqualsIgnoreCase(seats_[i].name, name))
            return static_cast<int>(i);
    return -1;
}

// The colour follows from the seat's position and the table size, so removing an earlier seat
// changes the colours of those after it. An index beyond the table's colours throws.
int LudoRoom::ColourOfSeat(int seat) const {
    const auto colours = LudoRules::SeatColours(config_.players);
    return colours.at(static_cast<std::size_t>(seat));
}

double LudoRoom::GameTimeLeft() const {
    // Zero stands for no match clock, either because the variant has none or because the match is
    // not running.
    if (config_.variant != LudoVariant::Speed || stage_ != Stage::Playing)
        return 0;
    return std::max(0.0, options_.gameTime - (host_.Now() - startedAt_));
}

double LudoRoom::TurnTimeLeft() const {
    // This is the time shown to clients. It leaves out the grace second, so it can reach zero
    // before the server's own timer fires.
    return std::max(0.0, options_.turnTime - (host_.Now() - turnStartedAt_));
}

double LudoRoom::SeatWaitLeft() const {
    if (stage_ != Stage::Waiting)
        return 0;
    return std::max(0.0, options_.seatWait - (host_.Now() - createdAt_));
}

// ---------------------------------------------------------------- joining

void LudoRoom::OnConnect(PeerId peer, std::string_view body) {
    // Seats a new player or gives a returning one, known by name, the old seat back. The steps run
    // in order: refuse, find or create the seat, attach the connection, acknowledge, then tell the
    // table.
    std::string error;
    const auto data = Json::Read<Wire::ConnectEventData>(body, &error);
    if (!data)
        return SendError(peer, "bad con# body: " + error);
    if (data->playerName.empty())
        return SendError(peer, "con# without playerName");
    if (stage_ == Stage::Over)
        return host_.Send(peer, "rf#");

    int seat = SeatOfName(data->playerName);
    // One connection may hold one seat. Sending con# again under the same name passes, as the held
    // seat is then the one found.
    if (const int held = SeatOfPeer(peer); held >= 0 && held != seat)
        return SendError(
            peer, "this connection already holds the seat of " + seats_[static_cast<std::size_t>(held)].name);
    if (seat < 0) {
        const bool full = static_cast<int>(seats_.size()) >= config_.players;
        // A newcomer without a seat gets a result frame with the take-seat cause. It goes to that
        // connection alone, and the room stays as it was.
        if (stage_ != Stage::Waiting || full) {
            Wire::ResultBroadcastData result;
            result.gameId = gameId_;
            result.cause = std::string(CauseName(EndCause::TakeSeatFail));
            host_.Log("room " + gameId_ + ": no seat for " + data->playerName);
            return host_.Send(peer, Frame("result", result));
        }
        SeatEntry entry;
        entry.name = data->playerName;
        entry.profilePic = data->profilePic;
        seats_.push_back(std::move(entry));
        seat = static_cast<int>(seats_.size()) - 1;
    }
    auto& entry = seats_[static_cast<std::size_t>(seat)];
    if (entry.peer != 0 && entry.peer != peer)
        host_.Drop(entry.peer);  // the same player on a new socket replaces the old one
    // From here the old connection matches no seat, so when its closing is reported later,
    // OnPeerClosed returns without a disconnect notice or a reconnect clock.
    entry.peer = peer;
    CancelTimer(entry.reconnectTimer);

    // Only the acknowledgement is held back. The player is seated all the same, and the seats
    // broadcast and countdown below still follow.
    if (host_.WithholdConnectAck()) {
        host_.Log("room " + gameId_ + ": cona withheld for " + entry.name);
    } else {
        Wire::ConnectAckData ack;
        ack.gameId = gameId_;
        ack.playerName = entry.name;
        ack.counter = static_cast<float>(SeatWaitLeft());
        ack.gameTime =
            static_cast<std::int32_t>(config_.variant == LudoVariant::Speed ? options_.gameTime : 0);
        ack.turnTime = static_cast<std::int32_t>(options_.turnTime);
        ack.totalLives = config_.totalLives;
        ack.pointsForTile = config_.pointsForTile;
        ack.multipliers = config_.variant == LudoVariant::Speed
                              ? "Pawn home: " + std::to_string(config_.goalMultiplier) + "X"
                              : std::string();
        ack.buildTime = "devserver";
        ack.pawnsRequiredToWin = config_.pawnsRequiredToWin;
        ack.diceNumberToRoll = config_.diceNumberToRoll;
        host_.Send(peer, Frame("cona", ack));
    }
    if (stage_ == Stage::Waiting) {
        // Bots join before the seats are sent, so one broadcast shows the complete table and the
        // check for a full table counts them.
        AddBots();
        BroadcastSeats();
        if (static_cast<int>(seats_.size()) >= config_.players)
            BeginCountdown();
    } else {
        // Seated again during the countdown or the match: bring this client up to date.
        BroadcastSeats();
        // SendTurnChange needs rules_, which exists once the match is playing; during the
        // countdown the seats are enough.
        if (stage_ == Stage::Playing)
            SendTurnChange(peer);
    }
}

void LudoRoom::AddBots() {
    // Runs at every con# while waiting, so it counts the bots already seated and adds only what is
    // lacking. With four places, one person and two bots configured, bot1 and bot2 join and one
    // place stays open.
    int humans = 0, bots = 0;
    for (const auto& seat : seats_) (seat.bot ? bots : humans)++;
    while (humans > 0 && bots < options_.bots && static_cast<int>(seats_.size()) < config_.players) {
        SeatEntry entry;
        entry.bot = true;
        entry.name = "bot" + std::to_string(++bots);
        seats_.push_back(std::move(entry));
    }
}

std::string LudoRoom::SeatsJson() const {
    Wire::SeatsBroadcastData data;
    data.gameId = gameId_;
    data.noOfPawnsInBase = config_.noOfPawnsInBase;
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        // A seat marked left is not listed, but the others keep their index and so their colour.
        if (seats_[i].left)
            continue;
        Wire::Seat seat;
        seat.playerName = seats_[i].name;
        seat.profilePic = seats_[i].profilePic;
        seat.playerIndex = ColourOfSeat(static_cast<int>(i));
        seat.assignedPawnType = ColourName(seat.playerIndex);
        data.seats.push_back(std::move(seat));
    }
    return Json::Write(data);
}

void LudoRoom::BroadcastSeats() {
    Broadcast("seats#" + SeatsJson());
}

void LudoRoom::BeginCountdown() {
    // The table is full, so the seat clock must not end the room while the countdown runs.
    CancelTimer(seatWaitTimer_);
    stage_ = Stage::Countdown;
    // Kept so that SendReconnectAck can tell a returning client how much of the countdown remains.
    countdownAt_ = host_.Now();
    Wire::STimeBroadcastData data;
    data.startTime = static_cast<float>(options_.startTime);
    data.activePlayer = seats_.front().name;
    Broadcast(Frame("stime", data));
    startTimer_ = host_.Schedule(options_.startTime, [this] {
        startTimer_ = 0;
        StartMatch();
    });
}

void LudoRoom::SeatWaitOver() {
    if (stage_ != Stage::Waiting)
        return;
    host_.Log("room " + gameId_ + ": seats not taken in time");
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        // Names the players who took a seat but have no connection now. Bots have none either and
        // are left out.
        if (seats_[i].peer != 0 || seats_[i].bot || seats_[i].left)
            continue;
        Wire::SeatCancelBroadcastData cancel;
        cancel.gameId = gameId_;
        cancel.leftPlayer = seats_[i].name;
        cancel.assignedPawnType = ColourName(ColourOfSeat(static_cast<int>(i)));
        Broadcast(Frame("seatcancel", cancel));
    }
    std::vector<std::string> names;
    for (const auto& seat : seats_) names.push_back(seat.name);
    // No match was played, but SendResult reads the cause and the players from rules_, so one is
    // created just to be finished.
    rules_ = std::make_unique<LudoRules>(config_, names);
    rules_->Finish(EndCause::UserNotEntered);
    SendResult();
}

// ---------------------------------------------------------------- the match

void LudoRoom::StartMatch() {
    std::vector<std::string> names;
    for (const auto& seat : seats_) names.push_back(seat.name);
    rules_ = std::make_unique<LudoRules>(config_, names);
    // The stage and the start time must be set before the start frame is filled in, because
    // GameTimeLeft returns 0 outside a running match.
    stage_ = Stage::Playing;
    startedAt_ = host_.Now();
    Wire::StartBroadcastData start;
    start.gameId = gameId_;
    start.gameType = std::string(GameTypeName(config_.variant));
    start.gameTime = static_cast<float>(GameTimeLeft());
    Broadcast(Frame("start", start));
    // Only the speed variant has a match clock, and a game time of 0 turns it off.
    if (config_.variant == LudoVariant::Speed && options_.gameTime > 0) {
        gameTimer_ = host_.Schedule(options_.gameTime, [this] {
            gameTimer_ = 0;
            if (stage_ != Stage::Playing)
                return;
            host_.Log("room " + gameId_ + ": match time over");
            rules_->TimeOver();
            SendResult();
        });
    }
    // Those who left during the countdown still hold their seat index, so the rules can be told
    // here, before the first turn is chosen. If that already ends the match, no turn is begun.
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i].left)
            rules_->Leave(static_cast<int>(i), EndCause::OpponentLeft);
    if (rules_->IsOver())
        return SendResult();
    rules_->NextTurn();
    BeginTurn();
}

// Starts the turn that NextTurn has just chosen. Timers left from the previous turn go first, and
// turnStartedAt_ is set before the turn change is sent because the remaining time is worked out
// from it.
void LudoRoom::BeginTurn() {
    CancelTimer(turnTimer_);
    CancelTimer(advanceTimer_);
    CancelTimer(botTimer_);
    turnStartedAt_ = host_.Now();
    // The callback keeps the id of its own turn and does nothing if the match has moved on by the
    // time it fires.
    const int turn = rules_->TurnId();
    turnTimer_ = host_.Schedule(options_.turnTime + kTurnGrace, [this, turn] {
        turnTimer_ = 0;
        if (stage_ != Stage::Playing || rules_->TurnId() != turn)
            return;
        // A turn that only waits for its acknowledgement is moved on without counting as skipped.
        if (rules_->GetPhase() == Phase::AwaitAdvance)
            return Advance();
        host_.Log("room " + gameId_ + ": turn " + std::to_string(turn) + " timed out");
        SkipFor(rules_->ActiveSeat());
    });
    SendTurnChange(std::nullopt);
    ScheduleBot();
}

// Sends the whole state of the match, to one peer or, with nullopt, to the table. It describes the
// state without changing it, so it can be repeated for a client that needs to catch up. Without
// rules it sends nothing.
void LudoRoom::SendTurnChange(std::optional<PeerId> only) {
    if (!rules_)
        return;
    Wire::TurnChangeBroadcastData data;
    data.gameId = gameId_;
    data.turnId = rules_->TurnId();
    const int active = rules_->ActiveSeat();
    data.activePlayer = active >= 0 ? rules_->Player(active).name : std::string();
    data.maxTurnTime = static_cast<float>(options_.turnTime);
    data.remainingTime = static_cast<float>(TurnTimeLeft());
    data.gameTime = static_cast<float>(GameTimeLeft());
    data.isGameOver = rules_->IsOver();
    for (const auto& player : rules_->Players()) {
        Wire::Player record;
        record.playerIndex = player.colour;
        record.playerName = player.name;
        record.turnSkipped = player.turnSkipped;
        record.remainingSkips = player.remainingSkips;
        record.turnsSkipped = player.turnsSkipped;
        record.message = player.message;
        record.turnScore = player.turnScore;
        record.scoreMultiplier = player.scoreMultiplier;
        for (const auto& pawn : player.pawns) record.pawns.push_back(PawnRecord(player, pawn));
        record.score = player.score;
        record.assignedPawnType = ColourName(player.colour);
        record.isLeftTable = player.left;
        // While the match runs, a player who has already finished shows the finishing rank and
        // counts as a winner; the final rank and winner flag apply once the match is over.
        record.rank = rules_->IsOver() ? player.rank : player.finishRank;
        record.orderId = player.seat;
        record.pawnsReachedHome = player.pawnsHome;
        record.isWinner = rules_->IsOver() ? player.winner : player.finishRank != 0;
        // Rank 1 gets the full prize and any other winner the runner-up prize. No amount is set
        // before the end.
        if (rules_->IsOver() && player.winner)
            record.winningAmount = player.rank == 1 ? options_.prize : options_.runnerUpPrize;
        data.players.push_back(std::move(record));
    }
    const std::string frame = Frame("turnchange", data);
    if (only)
        host_.Send(*only, frame);
    else
        Broadcast(frame);
}

// Plans the next step of the active seat if a bot holds it, and does nothing on a person's turn.
// It is called after the start of a turn, a roll and a move, so each step of a bot leads to the
// next.
void LudoRoom::ScheduleBot() {
    if (stage_ != Stage::Playing || rules_->IsOver())
        return;
    const int seat = rules_->ActiveSeat();
    if (seat < 0 || !seats_[static_cast<std::size_t>(seat)].bot)
        return;
    // The pause draws on the same engine as the dice, so adding or removing a draw here changes
    // the later unscripted rolls for a given seed.
    CancelTimer(botTimer_);
    // A human-like pause: the configured delay, give or take a quarter.
    const double jitter = static_cast<double>(dice_.Random() % 1000) / 1000.0 - 0.5;
    // With a delay of 2 seconds the jitter gives about 1.5 to 2.5. After a roll of 6 the walk adds
    // 0.25 * 6 = 1.5 seconds; a configured delay below one second shortens that in proportion.
    double delay = std::max(0.0, options_.botDelay * (1.0 + jitter / 2.0));
    // After its move a bot gives the clients time to walk the pawn, as a person would.
    if (rules_->GetPhase() == Phase::AwaitAdvance)
        delay += kWalkSecondsPerCell * rules_->LastRoll() * std::min(options_.botDelay, 1.0);
    botTimer_ = host_.Schedule(delay, [this, seat] {
        botTimer_ = 0;
        if (stage_ != Stage::Playing || rules_->ActiveSeat() != seat)
            return;
        // The phase is read when the timer fires, so the bot acts on the state as it is then, not
        // as it was when the pause began.
        switch (rules_->GetPhase()) {
            case Phase::AwaitRoll:
                return RollFor(seat);
            case Phase::AwaitMove:
                return MoveFor(seat, LudoBot::ChoosePawn(*rules_, seat));
            case Phase::AwaitAdvance:
                return Advance();
            default:
                return;
        }
    });
}

void LudoRoom::OnRoll(PeerId peer, std::string_view body) {
    std::string error;
    const auto data = Json::Read<Wire::RollDiceData>(body, &error);
    if (!data)
        return SendError(peer, "bad rollDice# body: " + error);
    if (stage_ != Stage::Playing)
        return SendError(peer, "rollDice# before the match started");
    const int seat = SeatOfPeer(peer);
    // The turn id must match as well as the seat, because the same seat may be active again in a
    // later turn and a delayed frame must not count there.
    if (seat != rules_->ActiveSeat() || data->turnId != rules_->TurnId())
        return SendError(peer, "rollDice# out of turn (turn " + std::to_string(rules_->TurnId()) + ")");
    RollFor(seat);
}

// Shared by clients and bots. The caller has to check the stage; the rules decide whether the seat
// may roll, and a refusal leaves the turn as it is.
void LudoRoom::RollFor(int seat) {
    const RollResult roll = rules_->Roll(seat, dice_.Next());
    if (!roll.error.empty()) {
        // A bot or a disconnected player has no connection, so there is no one to tell about the
        // refusal.
        const PeerId peer = seats_[static_cast<std::size_t>(seat)].peer;
        if (peer != 0)
            SendError(peer, "rollDice# refused: " + roll.error);
        return;
    }
    const auto& player = rules_->Player(seat);
    Wire::DiceRolledBroadcastData data;
    data.activePlayer = player.name;
    data.gameId = gameId_;
    data.turnId = rules_->TurnId();
    data.rolledNumber = roll.value;
    // These records give each pawn's present cell as both current and target, so they say which
    // pawns may move and not where to.
    for (int id : roll.movablePawns)
        data.movablePawns.push_back(PawnRecord(player, player.pawns[static_cast<std::size_t>(id)]));
    Broadcast(Frame("diceRolled", data));
    if (roll.movablePawns.empty()) {
        // The roller's client answers "pawnMovedA#" with pawn 0; never wait for ever.
        ScheduleAdvanceWithoutAck();
    }
    ScheduleBot();
}

void LudoRoom::OnMove(PeerId peer, std::string_view body) {
    std::string error;
    const auto data = Json::Read<Wire::MovePawnData>(body, &error);
    if (!data)
        return SendError(peer, "bad movePawn# body: " + error);
    if (stage_ != Stage::Playing)
        return SendError(peer, "movePawn# before the match started");
    const int seat = SeatOfPeer(peer);
    if (seat != rules_->ActiveSeat() || data->turnId != rules_->TurnId())
        return SendError(peer, "movePawn# out of turn (turn " + std::to_string(rules_->TurnId()) + ")");
    MoveFor(seat, data->selectedPawn);
}

// Shared by clients and bots. Once the rules accept the move, the table is told and the turn waits
// for the mover's acknowledgement, a bot's own step or the fallback timer.
void LudoRoom::MoveFor(int seat, int pawnId) {
    const MoveResult move = rules_->Move(seat, pawnId);
    if (!move.error.empty()) {
        const PeerId peer = seats_[static_cast<std::size_t>(seat)].peer;
        if (peer != 0)
            SendError(peer, "movePawn# refused: " + move.error);
        return;
    }
    // The player has acted, so the turn can no longer run out; the advance timer set below takes
    // over.
    CancelTimer(turnTimer_);
    const auto& player = rules_->Player(seat);
    Wire::PawnMovedBroadcastData data;
    data.activePlayer = player.name;
    data.gameId = gameId_;
    data.turnId = rules_->TurnId();
    data.rolledNumber = rules_->LastRoll();
    // The rules already hold the new position, so the starting point must come from the move
    // result.
    data.pawnMoved = PawnRecord(player.colour, pawnId, move.fromProgress, move.toProgress,
                                player.pawns[static_cast<std::size_t>(pawnId)].score);
    for (const auto& victim : move.captured) {
        const auto& owner = rules_->Player(victim.seat);
        const auto& pawn = owner.pawns[static_cast<std::size_t>(victim.pawnId)];
        // A captured pawn is sent with the progress it was taken from and the one it has now, so
        // clients can show its way back.
        data.pawnsKilled.push_back(
            PawnRecord(owner.colour, pawn.id, victim.fromProgress, pawn.progress, pawn.score));
    }
    Broadcast(Frame("pawnMoved", data));
    ScheduleAdvanceWithoutAck();
    ScheduleBot();
}

void LudoRoom::ScheduleAdvanceWithoutAck() {
    // Keeps the match going when no acknowledgement comes. Whichever is first, the acknowledgement
    // or this timer, calls Advance, which cancels the timer; the turn id stops a late one from
    // ending the next turn.
    const int turn = rules_->TurnId();
    advanceTimer_ = host_.Schedule(options_.moveAckWait, [this, turn] {
        advanceTimer_ = 0;
        if (stage_ == Stage::Playing && rules_->TurnId() == turn)
            Advance();
    });
}

void LudoRoom::OnMoveAck(PeerId peer, std::string_view body) {
    std::string error;
    const auto data = Json::Read<Wire::PawnMovedAckData>(body, &error);
    if (!data)
        return SendError(peer, "bad pawnMovedA# body: " + error);
    // Without a running match there is nothing to advance, and rules_ may not exist yet, so this
    // check precedes its use.
    if (stage_ != Stage::Playing)
        return;
    const int seat = SeatOfPeer(peer);
    // Only the mover acknowledges; a late or repeated acknowledgement is ignored.
    if (seat != rules_->ActiveSeat() || data->turnId != rules_->TurnId() ||
        rules_->GetPhase() != Phase::AwaitAdvance)
        return;
    Advance();
}

void LudoRoom::OnTurnTimeOut(PeerId peer, std::string_view body) {
    std::string error;
    const auto data = Json::Read<Wire::TTEEventData>(body, &error);
    if (!data)
        return SendError(peer, "bad tte# body: " + error);
    if (stage_ != Stage::Playing)
        return;
    const int seat = SeatOfPeer(peer);
    if (seat != rules_->ActiveSeat() || data->turnId != rules_->TurnId())
        return;  // a stale clock: the turn has already moved on
    if (rules_->GetPhase() == Phase::AwaitAdvance)
        return;  // the move was made; its acknowledgement ends the turn
    // The skip also begins the next turn, so the client gets the new turn change, or the result,
    // before this acknowledgement.
    SkipFor(seat);
    host_.Send(peer, "turnskippeda#{}");
}

void LudoRoom::SkipFor(int seat) {
    // A refused skip changes nothing and does not advance. A skip that disqualifies the player may
    // end the match, which Advance checks before it begins another turn.
    const SkipResult skip = rules_->SkipTurn(seat);
    if (!skip.error.empty())
        return;
    if (skip.disqualified)
        host_.Log("room " + gameId_ + ": " + rules_->Player(seat).name + " disqualified");
    Advance();
}

void LudoRoom::Advance() {
    // Ends the current turn, whether by acknowledgement, time-out, skip, bot or a leaving player.
    // It then either closes the match or lets the rules choose the next turn.
    CancelTimer(advanceTimer_);
    if (stage_ != Stage::Playing)
        return;
    if (rules_->IsOver()) {
        SendTurnChange(std::nullopt);  // lets every client see the final board
        return SendResult();
    }
    rules_->NextTurn();
    BeginTurn();
}

// ---------------------------------------------------------------- leaving and coming back

void LudoRoom::OnClose(PeerId peer) {
    // OnFrame has already made sure that the sender has a seat, so the index is valid.
    const int seat = SeatOfPeer(peer);
    Wire::CloseAckData ack;
    ack.gameId = gameId_;
    ack.leftPlayer = seats_[static_cast<std::size_t>(seat)].name;
    // Sent while the leaver still holds the seat, so that client gets its own acknowledgement too.
    Broadcast(Frame("closea", ack));
    if (stage_ == Stage::Waiting || stage_ == Stage::Countdown) {
        Wire::SeatCancelBroadcastData cancel;
        cancel.gameId = gameId_;
        cancel.leftPlayer = ack.leftPlayer;
        // The colour has to be worked out before the seat is erased, since it depends on the
        // seat's index.
        cancel.assignedPawnType = ColourName(ColourOfSeat(seat));
        if (stage_ == Stage::Waiting) {
            // The seat is free again; bots stay only while a person is seated.
            seats_.erase(seats_.begin() + seat);
            if (std::none_of(seats_.begin(), seats_.end(), [](const SeatEntry& s) { return !s.bot; }))
                seats_.clear();
        } else {
            // The countdown goes on; the leaver is out of the match from its start.
            seats_[static_cast<std::size_t>(seat)].left = true;
            seats_[static_cast<std::size_t>(seat)].peer = 0;
        }
        Broadcast(Frame("seatcancel", cancel));
        // Erasing a seat moves the later ones down and may change their colours, so the remaining
        // clients need the new list.
        BroadcastSeats();
        return;
    }
    if (stage_ == Stage::Playing)
        LeaveSeat(seat, EndCause::OpponentLeft);
    // Cleared only after LeaveSeat, so the leaver still gets the last turn change and, if the
    // match ended, the result.
    seats_[static_cast<std::size_t>(seat)].peer = 0;
}

void LudoRoom::LeaveSeat(int seat, EndCause cause) {
    // Read before Leave, which may change the active seat.
    const bool wasActive = rules_->ActiveSeat() == seat;
    rules_->Leave(seat, cause);
    if (rules_->IsOver()) {
        SendTurnChange(std::nullopt);
        return SendResult();
    }
    // If it was the leaver's turn, the next one begins. Otherwise the current turn and its timers
    // go on, and the clients only get the new state.
    if (wasActive)
        Advance();
    else
        SendTurnChange(std::nullopt);
}

void LudoRoom::OnPeerClosed(PeerId peer) {
    // Not found when another connection has already taken over the seat or the player had closed
    // the table, so neither case sends a notice.
    const int seat = SeatOfPeer(peer);
    if (seat < 0)
        return;
    auto& entry = seats_[static_cast<std::size_t>(seat)];
    // Cleared before the notice goes out, so nothing is sent to the closed connection.
    entry.peer = 0;
    if (stage_ == Stage::Over)
        return;
    Wire::DisconnectedBroadcastData notice;
    notice.disconnectedPlayer = entry.name;
    Broadcast(Frame("disconnected", notice));
    if (stage_ != Stage::Playing)
        return;  // before the start the seat waits for the seat clock
    CancelTimer(entry.reconnectTimer);
    // Keeping the seat index is sound because seats are erased only while waiting. The turn timer
    // runs on meanwhile, so an absent player's turns can still be skipped.
    entry.reconnectTimer = host_.Schedule(options_.reconnectWait, [this, seat] {
        auto& waiting = seats_[static_cast<std::size_t>(seat)];
        waiting.reconnectTimer = 0;
        // Does nothing if the player is back or the match has ended in the meantime.
        if (waiting.peer != 0 || stage_ != Stage::Playing)
            return;
        host_.Log("room " + gameId_ + ": " + waiting.name + " did not come back");
        LeaveSeat(seat, EndCause::OpponentDisconnected);
    });
}

void LudoRoom::OnReconnect(PeerId peer, std::string_view body) {
    std::string error;
    const auto data = Json::Read<Wire::ReconnectEventData>(body, &error);
    if (!data)
        return SendError(peer, "bad rcon# body: " + error);
    const int seat = SeatOfName(data->playerName);
    // Unlike con#, this never creates a seat: an unknown name is refused, and so is the name of a
    // bot.
    if (seat < 0 || seats_[static_cast<std::size_t>(seat)].bot) {
        host_.Log("room " + gameId_ + ": reconnection of " + data->playerName + " refused");
        return host_.Send(peer, "rf#");
    }
    auto& entry = seats_[static_cast<std::size_t>(seat)];
    if (entry.peer != 0 && entry.peer != peer)
        host_.Drop(entry.peer);
    // As in OnConnect, the seat now belongs to the new connection, and the clock that would give
    // it up is stopped.
    entry.peer = peer;
    CancelTimer(entry.reconnectTimer);
    if (stage_ == Stage::Over)
        return host_.Send(peer, resultFrame_);  // the match ended while this player was away
    SendReconnectAck(peer);
}

// Brings one client up to date for the current stage. Both callers deal with a finished match
// first, so the last branch means a running one.
void LudoRoom::SendReconnectAck(PeerId peer) {
    Wire::RConAckData ack;
    ack.gameId = gameId_;
    ack.gameType = std::string(GameTypeName(config_.variant));
    ack.roundId = 0;
    ack.gameStarted = stage_ == Stage::Playing;
    std::string error;
    // Reading back the JSON made for the seats frame gives the acknowledgement exactly the same
    // seat records.
    if (auto seats = Json::Read<Wire::SeatsBroadcastData>(SeatsJson(), &error))
        ack.seats = std::move(seats->seats);
    ack.counter = static_cast<float>(SeatWaitLeft());
    host_.Send(peer, Frame("rcona", ack));
    if (stage_ == Stage::Waiting) {
        BroadcastSeats();
    } else if (stage_ == Stage::Countdown) {
        host_.Send(peer, "seats#" + SeatsJson());
        Wire::STimeBroadcastData stime;
        // Sends what is left of the countdown: with a start time of 5 seconds, of which 2 have
        // passed, the client gets 3.
        stime.startTime =
            static_cast<float>(std::max(0.0, options_.startTime - (host_.Now() - countdownAt_)));
        stime.activePlayer = seats_.front().name;
        host_.Send(peer, Frame("stime", stime));
    } else {
        SendTurnChange(peer);
    }
}

void LudoRoom::OnRefresh(PeerId peer) {
    // A client back from the background dropped what arrived meanwhile. A running match
    // is replayed as a start plus the current turn; before the start the waiting state
    // is sent again (a replayed start would show a board that is not playing yet); after
    // the end, the result it missed.
    if (stage_ == Stage::Over)
        return host_.Send(peer, resultFrame_);
    if (stage_ != Stage::Playing)
        return SendReconnectAck(peer);
    Wire::StartBroadcastData data;
    data.gameId = gameId_;
    data.gameType = std::string(GameTypeName(config_.variant));
    // The time left, not the full length, so the client's match clock continues where the server's
    // stands.
    data.gameTime = static_cast<float>(GameTimeLeft());
    host_.Send(peer, Frame("refresh", data));
    SendTurnChange(peer);
}

void LudoRoom::OnChat(PeerId peer, std::string_view body) {
    std::string error;
    auto data = Json::Read<Wire::SendOrReceiveMessage>(body, &error);
    if (!data)
        return SendError(peer, "bad sendMessage# body: " + error);
    // The table id and the sender's name come from the room and replace whatever the client wrote,
    // so a message always carries the name of the seat it came from.
    data->gameId = gameId_;
    data->playerName = seats_[static_cast<std::size_t>(SeatOfPeer(peer))].name;
    Broadcast(Frame("receiveMessage", *data));
}

// ---------------------------------------------------------------- the end

void LudoRoom::SendResult() {
    // Several paths can end a match, such as the clock, a leaving player or the last move, and the
    // result must go out just once.
    if (stage_ == Stage::Over)
        return;
    stage_ = Stage::Over;
    // With the stage already set to over, no timer may act on the room again; this also stops the
    // reconnect clocks of absent players.
    CancelAllTimers();
    Wire::ResultBroadcastData result;
    result.gameId = gameId_;
    result.cause = std::string(CauseName(rules_->Cause()));
    for (const auto& player : rules_->Players()) {
        Wire::Player record;
        record.playerIndex = player.colour;
        record.playerName = player.name;
        record.remainingSkips = player.remainingSkips;
        record.turnsSkipped = player.turnsSkipped;
        record.message = player.winner ? "You won!" : player.message;
        record.scoreMultiplier = player.scoreMultiplier;
        for (const auto& pawn : player.pawns) record.pawns.push_back(PawnRecord(player, pawn));
        record.score = player.score;
        record.assignedPawnType = ColourName(player.colour);
        record.isLeftTable = player.left;
        // If the seats were never filled there was no match, so ranks, winner flags and prizes
        // stay empty whatever the rules hold.
        const bool played = rules_->Cause() != EndCause::UserNotEntered;
        record.rank = played ? player.rank : 0;
        record.isWinner = played && player.winner;
        if (record.isWinner) {
            record.winningAmount = player.rank == 1 ? options_.prize : options_.runnerUpPrize;
            result.winners.push_back(player.name);
        }
        record.orderId = player.seat;
        record.pawnsReachedHome = player.pawnsHome;
        result.players.push_back(std::move(record));
    }
    host_.Log("room " + gameId_ + ": result " + result.cause);
    // Kept so that a player who reconnects or refreshes after the end gets the same result.
    resultFrame_ = Frame("result", result);
    Broadcast(resultFrame_);
    // Comes last, when the result has been built, stored and sent.
    host_.RoomFinished(gameId_);
}

// ---------------------------------------------------------------- fault hooks

std::optional<PeerId> LudoRoom::PeerOf(std::string_view playerName) const {
    // Returns nothing for an unknown name as well as for a seat without a connection, which
    // includes bots.
    const int seat = SeatOfName(playerName);
    if (seat < 0 || seats_[static_cast<std::size_t>(seat)].peer == 0)
        return std::nullopt;
    return seats_[static_cast<std::size_t>(seat)].peer;
}

std::vector<PeerId> LudoRoom::Peers() const {
    std::vector<PeerId> peers;
    for (const auto& seat : seats_)
        if (seat.peer != 0)
            peers.push_back(seat.peer);
    return peers;
}

// Sends a single client the chosen notice and changes nothing in the room: the seat, the match and
// the timers stay as they are.
void LudoRoom::SendNotice(PeerId peer, FaultNotice notice) {
    switch (notice) {
        case FaultNotice::ReconnectFailed:
            return host_.Send(peer, "rf#");
        case FaultNotice::NodeMismatch:
            return host_.Send(peer, "nodeMisMatch#");
        case FaultNotice::Fraud: {
            Wire::FraudBroadcastData fraud;
            fraud.code = "FRAUD_DETECTED";
            fraud.message = "Fraud detected on table " + gameId_;
            return host_.Send(peer, Frame("fraud", fraud));
        }
        case FaultNotice::SeatCancel: {
            const int seat = SeatOfPeer(peer);
            Wire::SeatCancelBroadcastData cancel;
            cancel.gameId = gameId_;
            // A connection without a seat still gets the frame, with the player's name and colour
            // left at their defaults.
            if (seat >= 0) {
                cancel.leftPlayer = seats_[static_cast<std::size_t>(seat)].name;
                cancel.assignedPawnType = ColourName(ColourOfSeat(seat));
            }
            return host_.Send(peer, Frame("seatcancel", cancel));
        }
    }
}

std::string LudoRoom::Describe() const {
    boost::json::object room;
    room["gameId"] = gameId_;
    room["gameType"] = GameTypeName(config_.variant);
    room["players"] = config_.players;
    // Indexed by the stage's number, so the order must follow the Stage enum and a new stage needs
    // its text here.
    static constexpr const char* kStages[] = {"waiting", "countdown", "playing", "over"};
    room["stage"] = kStages[static_cast<int>(stage_)];
    boost::json::array seats;
    for (const auto& seat : seats_) {
        boost::json::object s;
        s["name"] = seat.name;
        s["connected"] = seat.peer != 0;
        s["bot"] = seat.bot;
        s["left"] = seat.left;
        seats.push_back(std::move(s));
    }
    room["seats"] = std::move(seats);
    // Turn and cause are given only once rules_ exists, so a waiting room or a countdown has
    // neither key.
    if (rules_) {
        room["turnId"] = rules_->TurnId();
        room["cause"] = CauseName(rules_->Cause());
    }
    return boost::json::serialize(room);
}

}  // namespace Korvell::DevServer::Ludo
