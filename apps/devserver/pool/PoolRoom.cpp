/*
 * Runs one two-seat Pool table from the first join to the result. OnFrame routes client messages
 * to handlers, which check stage, seat and turn before they ask the rules for a decision and
 * broadcast it. The stage goes from Waiting through Countdown to Playing and Over, and drops back
 * to Waiting when a player closes during the countdown. In play, BeginTurn opens a turn, a strike
 * sets struck_, and a device's report or a bot's plan leads through FinishShot to the next turn or
 * SendResult. Seat indexes double as the rules' player indexes.
 */
#include "devserver/pool/PoolRoom.h"
#include "devserver/pool/PoolRecords.h"

#include <algorithm>
#include <boost/json.hpp>

#include "common/json/JsonRecord.h"
#include "games/pool/protocol/AimChangeEventData.h"
#include "games/pool/protocol/CallPocketData.h"
#include "games/pool/protocol/ConnectEventData.h"
#include "games/pool/protocol/EventRecords.h"
#include "games/pool/protocol/ResultBroadcastData.h"
#include "games/pool/protocol/STimeBroadcastData.h"
#include "games/pool/protocol/SeatCancelBroadcastData.h"
#include "games/pool/protocol/SendOrReceiveMessage.h"
#include "games/pool/protocol/StartBroadcastData.h"
#include "games/pool/protocol/StrikeEventData.h"
#include "games/pool/protocol/SubmitTurnEventData.h"

namespace Korvell::DevServer::Pool {

namespace Json = Korvell::Common::Json;

namespace {

constexpr double kTurnGrace = 1.0;  // the client's own clock sends "tte#" first
constexpr int kPockets = 6;         // pocket ids 1..6

// Puts a record into the wire form of name, "#" and JSON body; the error, seats and disconnected
// frames are assembled by hand because their bodies are not records.
template <class Record>
std::string Frame(std::string_view name, const Record& record) {
    return std::string(name) + "#" + Json::WriteGeneral(record);
}

}  // namespace

// Only "9ballpool_regular" selects nine-ball; any other key gives eight-ball, and GameType then
// reports it as "classic_regular". The seat clock starts here, before anyone has joined.
PoolRoom::PoolRoom(RoomHost& host, std::mt19937_64& random, const ServerOptions& options, std::string gameId,
                   std::string gameType, std::string cookie, int shortRack)
    : host_(host),
      random_(random),
      options_(options),
      gameId_(std::move(gameId)),
      cookie_(std::move(cookie)),
      variant_(gameType == "9ballpool_regular" ? PoolVariant::NineBall : PoolVariant::EightBall),
      shortRack_(shortRack),
      seats_(host) {
    createdAt_ = host_.Now();
    seatWaitTimer_ = host_.Schedule(options_.seatWait, [this] {
        // Each timer callback zeroes its own id first, so that a later CancelTimer does not pass
        // the host an id that has already fired.
        seatWaitTimer_ = 0;
        SeatWaitOver();
    });
    host_.Log("room " + gameId_ + " created: " + GameType());
}

// The timer callbacks capture this, so none may stay scheduled once the room is gone.
PoolRoom::~PoolRoom() {
    CancelAllTimers();
}

std::string PoolRoom::GameType() const {
    return variant_ == PoolVariant::NineBall ? "9ballpool_regular" : "classic_regular";
}

// Id 0 means no timer is running, which makes a repeated cancel harmless and lets callers cancel
// without asking.
void PoolRoom::CancelTimer(TimerId& timer) {
    if (timer != 0)
        host_.Cancel(timer);
    timer = 0;
}

void PoolRoom::CancelAllTimers() {
    for (TimerId* timer : {&seatWaitTimer_, &startTimer_, &turnTimer_, &botTimer_}) CancelTimer(*timer);
    for (auto& seat : seats_.All()) CancelTimer(seat.reconnectTimer);
}

// ---------------------------------------------------------------- routing

void PoolRoom::OnFrame(PeerId peer, const Session::InboundMessage& message) {
    const std::string& name = message.protocolName;
    if (name == "con")
        return OnConnect(peer, message.body);
    if (name == "rcon")
        return OnReconnect(peer, message.body);
    // con and rcon are routed above because they are what gives a connection its seat. From here
    // on the peer is seated, and OnClose and OnChat rely on that when they index the seats without
    // a check of their own.
    if (seats_.OfPeer(peer) < 0)
        return SendError(peer, "not seated at table " + gameId_ + ": send con# first");
    if (name == "cueaimchange")
        return OnAim(peer, message.body);
    if (name == "strike")
        return OnStrike(peer, message.body);
    if (name == "callpocket")
        return OnCallPocket(peer, message.body);
    if (name == "sync")
        return OnSync(peer, message.body);
    if (name == "submitturn")
        return OnSubmitTurn(peer, message.body);
    if (name == "tte")
        return OnTurnTimeOut(peer);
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

void PoolRoom::SendError(PeerId peer, std::string_view what) {
    host_.Log("room " + gameId_ + ": " + std::string(what));
    boost::json::object body;
    body["gameId"] = gameId_;
    body["message"] = what;
    host_.Send(peer, "error#" + boost::json::serialize(body));
}

// With two seats, 1 - Active() is the opponent: seat 0 gives 1 and seat 1 gives 0. Without rules
// there is no active seat, hence the test first.
bool PoolRoom::HumanWatcherConnected() const {
    return rules_ && seats_.HumanConnected(1 - rules_->Active());
}

double PoolRoom::SeatWaitLeft() const {
    if (stage_ != Stage::Waiting)
        return 0;
    // With a seatWait of 30 and 12 seconds gone this gives 18; the clamp keeps a late timer from
    // showing a negative wait.
    return std::max(0.0, options_.seatWait - (host_.Now() - createdAt_));
}

// ---------------------------------------------------------------- joining

void PoolRoom::OnConnect(PeerId peer, std::string_view body) {
    std::string error;
    const auto data = Json::Read<Wire::ConnectEventData>(body, &error);
    if (!data)
        return SendError(peer, "bad con# body: " + error);
    if (data->playerName.empty())
        return SendError(peer, "con# without playerName");
    if (stage_ == Stage::Over)
        return host_.Send(peer, "rf#");
    int seat = seats_.OfName(data->playerName);
    // One connection may hold one seat only. Sending con# again under the same name passes, since
    // the seat found by name is then the one already held.
    if (const int held = seats_.OfPeer(peer); held >= 0 && held != seat)
        return SendError(peer, "this connection already holds the seat of " + seats_.At(held).name);
    if (seat < 0) {
        // A new name can join only while the table waits and has room. The refusal is a result
        // frame to this peer alone; the room's own stage and result are untouched.
        if (stage_ != Stage::Waiting || seats_.Full()) {
            Wire::ResultBroadcastData result;
            result.gameId = gameId_;
            result.cause = std::string(CauseName(EndCause::UserNotEntered));
            return host_.Send(peer, Frame("result", result));
        }
        seat = seats_.Add(data->playerName, data->profilePic, false);
    }
    auto& entry = seats_.At(seat);
    if (entry.peer != 0 && entry.peer != peer)
        host_.Drop(entry.peer);  // the same player on a new socket replaces the old one
    entry.peer = peer;
    // The player is back, so the pending forfeit from OnPeerClosed must not run.
    CancelTimer(entry.reconnectTimer);
    // Withholding the acknowledgement changes only what is sent: the seat is already taken, and
    // the seats broadcast below still follows.
    if (host_.WithholdConnectAck()) {
        host_.Log("room " + gameId_ + ": cona withheld for " + entry.name);
    } else {
        boost::json::object ack;
        ack["gameId"] = gameId_;
        ack["turnId"] = 0;
        ack["playerName"] = entry.name;
        ack["activePlayer"] = "";
        ack["counter"] = SeatWaitLeft();
        host_.Send(peer, "cona#" + boost::json::serialize(ack));
    }
    if (stage_ == Stage::Waiting) {
        // The bot is added before the broadcast and the Full test, so it appears in the seat list
        // and can complete the table at once.
        seats_.AddBotIfWanted(options_.bots);
        seats_.Broadcast("seats#" + seats_.SeatsJson(gameId_));
        if (seats_.Full())
            BeginCountdown();
    } else {
        host_.Send(peer, "seats#" + seats_.SeatsJson(gameId_));
        if (stage_ == Stage::Playing)
            SendTurnChange(peer);
    }
}

void PoolRoom::BeginCountdown() {
    // Both seats are taken, so the seat clock must not abandon the table during the countdown.
    CancelTimer(seatWaitTimer_);
    stage_ = Stage::Countdown;
    // Kept so that a player who reconnects during the countdown is told the time left instead of
    // the full start time.
    countdownAt_ = host_.Now();
    Wire::STimeBroadcastData data;
    data.startTime = static_cast<float>(options_.startTime);
    seats_.Broadcast(Frame("stime", data));
    startTimer_ = host_.Schedule(options_.startTime, [this] {
        startTimer_ = 0;
        StartMatch();
    });
}

void PoolRoom::SeatWaitOver() {
    if (stage_ != Stage::Waiting)
        return;
    host_.Log("room " + gameId_ + ": seats not taken in time");
    std::vector<std::string> names;
    // The names are filled up to two with empty ones, so the rules get both players even when one
    // seat or both stayed free.
    for (const auto& seat : seats_.All()) names.push_back(seat.name);
    while (names.size() < 2) names.emplace_back();
    // No match was played, but SendResult reads the cause, scores and winner from rules_, so rules
    // are made here just to be abandoned.
    rules_ = std::make_unique<PoolRules>(variant_, names, shortRack_);
    rules_->Abandon();
    SendResult();
}

// ---------------------------------------------------------------- the match

void PoolRoom::StartMatch() {
    // Seat 0 is passed first and seat 1 second, because turn checks throughout the room compare a
    // seat index with rules_->Active().
    rules_ = std::make_unique<PoolRules>(variant_, std::vector<std::string>{seats_.At(0).name, seats_.At(1).name},
                                         shortRack_);
    stage_ = Stage::Playing;
    // The break's rack jitter, the same on both devices: a fraction drawn from the seed.
    seed_ = static_cast<float>(random_() % 1000) / 1000.0f;
    Wire::StartBroadcastData start;
    start.gameId = gameId_;
    start.gameType = GameType();
    start.seed = seed_;
    seats_.Broadcast(Frame("start", start));
    BeginTurn();
}

// Opens the turn the rules currently point at, after a start, a judged shot or a skip. It clears
// the marks of the previous shot, so the rules must already have moved on when it is called.
void PoolRoom::BeginTurn() {
    struck_ = false;
    botShot_.reset();
    // Set before SendTurnChange, which derives the remaining time from it.
    turnStartedAt_ = host_.Now();
    SendTurnChange(std::nullopt);
    CancelTimer(turnTimer_);
    const int turn = rules_->TurnId();
    // With a turnTime of 20 the server skips after 21 seconds. The turn id is captured so that the
    // callback acts only on the turn it was set for, and a shot under way is never skipped.
    turnTimer_ = host_.Schedule(options_.turnTime + kTurnGrace, [this, turn] {
        turnTimer_ = 0;
        if (stage_ == Stage::Playing && !struck_ && rules_->TurnId() == turn)
            Skip();
    });
    if (seats_.At(rules_->Active()).bot) {
        CancelTimer(botTimer_);
        botTimer_ = host_.Schedule(options_.botDelay, [this] {
            botTimer_ = 0;
            BotTurn();
        });
    }
}

// Sends the current turn to one peer, or to the whole table when only is empty. The remaining time
// is clamped because the grace second lets the turn outlast turnTime: 20.4 seconds into a
// 20-second turn it reads 0, not -0.4.
void PoolRoom::SendTurnChange(std::optional<PeerId> only) {
    const auto data = PoolRecords::TurnChange(gameId_, *rules_, options_.turnTime,
                                              std::max(0.0, options_.turnTime - (host_.Now() - turnStartedAt_)));
    const std::string frame = Frame("turnchange", data);
    if (only)
        host_.Send(*only, frame);
    else
        seats_.Broadcast(frame);
}

void PoolRoom::OnAim(PeerId peer, std::string_view body) {
    // Aim frames that are late or out of turn are dropped without an error, unlike strikes, and
    // the body is passed on unparsed.
    if (stage_ != Stage::Playing || seats_.OfPeer(peer) != rules_->Active() || struck_)
        return;
    seats_.Broadcast("cueAimChanged#" + std::string(body), peer);
}

void PoolRoom::OnStrike(PeerId peer, std::string_view body) {
    if (stage_ != Stage::Playing || seats_.OfPeer(peer) != rules_->Active())
        return SendError(peer, "strike# out of turn");
    std::string error;
    auto data = Json::Read<Wire::StrikeEventData>(body, &error);
    if (!data)
        return SendError(peer, "bad strike# body: " + error);
    if (struck_ || data->turnId != rules_->TurnId()) {
        host_.Log("room " + gameId_ + ": strike for turn " + std::to_string(data->turnId) + " ignored");
        return;  // a repeated strike is not relayed again: the devices would replay the shot
    }
    // On the eight the pocket has to be called first, and after the strike OnCallPocket refuses a
    // call, so the order is enforced here.
    if (rules_->OnEight(rules_->Active()) && !rules_->CalledPocket())
        return SendError(peer, "strike# on the eight before a pocket is called");
    struck_ = true;
    // From here the turn waits for a report of the shot, not for the player, so the turn clock has
    // to stop.
    CancelTimer(turnTimer_);
    // The identity fields are overwritten with the room's own values, so the other device sees the
    // real shooter whatever the client wrote.
    data->gameId = gameId_;
    data->playerName = rules_->ActiveName();
    data->activePlayer = rules_->ActiveName();
    seats_.Broadcast(Frame("striked", *data));
}

void PoolRoom::OnCallPocket(PeerId peer, std::string_view body) {
    if (stage_ != Stage::Playing || seats_.OfPeer(peer) != rules_->Active() || struck_)
        return SendError(peer, "callPocket# out of turn");
    std::string error;
    auto data = Json::Read<Wire::CallPocketData>(body, &error);
    if (!data)
        return SendError(peer, "bad callPocket# body: " + error);
    // The range is tested first, so the rules are asked only about pockets 1 to 6; 0 and 7 are
    // refused without reaching them.
    if (data->pocketId < 1 || data->pocketId > kPockets || !rules_->CallPocket(data->pocketId))
        return SendError(peer, "callPocket# refused: not on the eight or no such pocket");
    data->gameId = gameId_;
    data->turnId = rules_->TurnId();
    data->activePlayer = rules_->ActiveName();
    seats_.Broadcast(Frame("pocketCalled", *data));
}

void PoolRoom::OnSync(PeerId peer, std::string_view body) {
    if (stage_ != Stage::Playing)
        return;
    // Each device's snapshot goes to the other player only; a bot needs none.
    const std::string frame = "synced#" + std::string(body);
    for (const auto& seat : seats_.All())
        if (seat.peer != 0 && seat.peer != peer && !seat.bot)
            host_.Send(seat.peer, frame);
}

void PoolRoom::OnSubmitTurn(PeerId peer, std::string_view body) {
    if (stage_ != Stage::Playing)
        return;
    std::string error;
    const auto data = Json::Read<Wire::SubmitTurnEventData>(body, &error);
    if (!data)
        return SendError(peer, "bad submitTurn# body: " + error);
    // The first report for a struck turn is the one that counts. Judging it leads to BeginTurn,
    // which clears struck_, so the second device's report of the same shot ends here.
    if (!struck_ || data->turnId != rules_->TurnId()) {
        host_.Log("room " + gameId_ + ": report for turn " + std::to_string(data->turnId) + " ignored");
        return;  // the other device's report of a shot already judged, or a stale one
    }
    ShotReport report;
    report.balls = data->balls;
    report.cueBall = data->cueBall;
    // firstHitBallId stays empty when the cue ball touched nothing, which is different from naming
    // a ball.
    if (data->firstHitBall)
        report.firstHitBallId = data->firstHitBall->id;
    report.isRailHitFirst = data->isRailHitFirst;
    report.ball9SpawnPos = data->ball9SpawnPos;
    report.spawnPos = data->spawnPos;
    // For a bot's shot the device only supplies the physics it saw; the plan decides the target's
    // fate before the rules judge it.
    if (botShot_)
        return FinishBotShot(report);
    FinishShot(report);
}

void PoolRoom::BotTurn() {
    if (stage_ != Stage::Playing || struck_)
        return;
    const double luck = static_cast<double>(random_() % 1000) / 1000.0;
    // The pocket is a draw modulo 6 plus 1, so 17 gives pocket 6. luck is drawn in its own
    // statement above, which fixes the order of the two draws for a given generator state.
    PoolBot::Plan plan = PoolBot::MakePlan(*rules_, table_, luck, kBotPocketChance, static_cast<int>(random_() % kPockets) + 1);
    Wire::BaseModel head;
    head.gameId = gameId_;
    head.turnId = rules_->TurnId();
    head.playerName = head.activePlayer = rules_->ActiveName();
    // CallPocket both tests and records: it returns false when no call is due, and the plan's
    // pocket is then announced to nobody.
    if (rules_->CallPocket(plan.pocketId)) {  // on the eight
        Wire::CallPocketData call;
        static_cast<Wire::BaseModel&>(call) = head;
        call.pocketId = plan.pocketId;
        seats_.Broadcast(Frame("pocketCalled", call));
    }
    // Assigning through the base reference copies just the shared header fields and leaves the
    // strike's position and force as planned.
    static_cast<Wire::BaseModel&>(plan.strike) = head;
    Wire::AimChangeEventData aim;
    static_cast<Wire::BaseModel&>(aim) = head;
    aim.cueBallPos = plan.cueBall;
    // Power is the strike impulse as a fraction of 50, so 30 shows as 0.6.
    aim.power = PoolBot::kStrikeImpulse / 50.0f;
    seats_.Broadcast(Frame("cueAimChanged", aim));
    struck_ = true;
    CancelTimer(turnTimer_);
    seats_.Broadcast(Frame("striked", plan.strike));
    // Stored before the check below, because FinishBotShot reads the plan from here, as does
    // OnSubmitTurn when a watching device reports later.
    botShot_ = plan;
    if (!HumanWatcherConnected())
        FinishBotShot(table_.Still());  // nobody simulates it: the last known state stands in
}

void PoolRoom::FinishBotShot(const ShotReport& seen) {
    // Copied before the reset, which destroys the stored plan that the report still needs.
    const PoolBot::Plan plan = *botShot_;
    botShot_.reset();
    FinishShot(PoolBot::Report(seen, plan.target, plan.pocket, plan.pocketId));
}

void PoolRoom::FinishShot(const ShotReport& report) {
    // The rules judge first, since table_.Judged builds its frame from the rules as they stand
    // after the shot. Devices then get turnfinished before the next turnchange or the result.
    const ShotOutcome outcome = rules_->ApplyShot(report);
    host_.Log("room " + gameId_ + ": shot judged: " + (outcome.reason.empty() ? "fair" : outcome.reason) +
              (outcome.keepsTurn ? ", shooter continues" : ""));
    const auto finished = table_.Judged(report, *rules_);
    seats_.Broadcast(Frame("turnfinished", finished));
    if (rules_->Over())
        return SendResult();
    BeginTurn();
}

void PoolRoom::OnTurnTimeOut(PeerId peer) {
    // A client's time-out can cross with its own strike or with the server's timer, so one that no
    // longer fits the turn is ignored without an error.
    if (stage_ != Stage::Playing || seats_.OfPeer(peer) != rules_->Active() || struck_)
        return;
    Skip();
}

void PoolRoom::Skip() {
    // Skipping a turn can itself end the match, so Over is tested below before a new turn is
    // opened.
    rules_->SkipTurn();
    host_.Log("room " + gameId_ + ": turn skipped");
    seats_.Broadcast(Frame("turnfinished", table_.Unchanged(*rules_)));
    if (rules_->Over())
        return SendResult();
    BeginTurn();
}

// ---------------------------------------------------------------- leaving and coming back

void PoolRoom::OnClose(PeerId peer) {
    const int seat = seats_.OfPeer(peer);
    auto& entry = seats_.At(seat);
    if (stage_ == Stage::Playing) {
        // Leaving during play forfeits at once, with none of the reconnect wait that a lost
        // connection gets.
        rules_->Forfeit(seat, EndCause::OpponentLeft);
        return SendResult();
    }
    if (stage_ == Stage::Over)
        return;
    Wire::SeatCancelBroadcastData cancel;
    cancel.gameId = gameId_;
    // The name is copied while the seat still exists, because entry refers to the seat that Remove
    // takes away.
    cancel.leftPlayer = entry.name;
    seats_.Broadcast(Frame("seatcancel", cancel));
    seats_.Remove(seat);
    if (stage_ == Stage::Countdown) {
        // StartMatch reads seats 0 and 1, so the start must not fire with one of them empty.
        CancelTimer(startTimer_);
        stage_ = Stage::Waiting;
    }
}

void PoolRoom::OnPeerClosed(PeerId peer) {
    const int seat = seats_.OfPeer(peer);
    // A peer without a seat changes nothing, for example a replaced socket whose close arrives
    // after the player's new one took over the seat.
    if (seat < 0)
        return;
    auto& entry = seats_.At(seat);
    // Cleared first, so that the checks and sends below already treat this player as gone.
    entry.peer = 0;
    if (stage_ != Stage::Playing)
        return;  // before the start the seat waits for the seat clock
    boost::json::object notice;
    notice["disconnectedPlayer"] = entry.name;
    seats_.Broadcast("disconnected#" + boost::json::serialize(notice));
    if (botShot_)
        FinishBotShot(table_.Still());  // the device that was simulating the bot's shot is gone
    CancelTimer(entry.reconnectTimer);
    // The callback keeps the seat index and looks the entry up again. Seats are not removed during
    // play, so the index still names the same player when the wait ends.
    entry.reconnectTimer = host_.Schedule(options_.reconnectWait, [this, seat] {
        auto& waiting = seats_.At(seat);
        waiting.reconnectTimer = 0;
        // The player may have returned or the match may have ended by another path; a forfeit is
        // due only when neither happened.
        if (waiting.peer != 0 || stage_ != Stage::Playing)
            return;
        host_.Log("room " + gameId_ + ": " + waiting.name + " did not come back");
        rules_->Forfeit(seat, EndCause::OpponentDisconnected);
        SendResult();
    });
}

void PoolRoom::OnReconnect(PeerId peer, std::string_view body) {
    std::string error;
    const auto data = Json::Read<Wire::ReconnectEventData>(body, &error);
    if (!data)
        return SendError(peer, "bad rcon# body: " + error);
    const int seat = seats_.OfName(data->playerName);
    // Unlike con#, a reconnect never creates a seat: an unknown name gets rf#, and so does a bot's
    // name, since no device plays that seat.
    if (seat < 0 || seats_.At(seat).bot) {
        host_.Log("room " + gameId_ + ": reconnection of " + data->playerName + " refused");
        return host_.Send(peer, "rf#");
    }
    auto& entry = seats_.At(seat);
    if (entry.peer != 0 && entry.peer != peer)
        host_.Drop(entry.peer);
    entry.peer = peer;
    CancelTimer(entry.reconnectTimer);
    if (stage_ == Stage::Over)
        return host_.Send(peer, resultFrame_);  // the match ended while this player was away
    if (stage_ == Stage::Playing && botShot_)
        FinishBotShot(table_.Still());  // the rebuilt table will not report the bot's shot
    if (stage_ == Stage::Playing && struck_ && !botShot_ && !HumanWatcherConnected() &&
        seat == rules_->Active()) {
        // Nobody else simulated the shot this player lost with the connection: the
        // turn is played again from the table as it was.
        host_.Log("room " + gameId_ + ": shot of turn " + std::to_string(rules_->TurnId()) + " replayed");
        struck_ = false;
        turnStartedAt_ = host_.Now();
    }
    SendReconnectAck(peer);
}

void PoolRoom::SendReconnectAck(PeerId peer) {
    const auto ack = PoolRecords::ReconnectAck(gameId_, GameType(), rules_.get(), table_, seats_,
                                               stage_ == Stage::Playing, SeatWaitLeft());
    host_.Send(peer, Frame("rcona", ack));
    // While the table waits, everyone gets the seat list; in the countdown only the returning peer
    // does, together with the time left. A startTime of 5 with 2 seconds gone is sent as 3.
    if (stage_ == Stage::Waiting) {
        seats_.Broadcast("seats#" + seats_.SeatsJson(gameId_));
    } else if (stage_ == Stage::Countdown) {
        host_.Send(peer, "seats#" + seats_.SeatsJson(gameId_));
        Wire::STimeBroadcastData stime;
        stime.startTime = static_cast<float>(std::max(0.0, options_.startTime - (host_.Now() - countdownAt_)));
        host_.Send(peer, Frame("stime", stime));
    } else if (!struck_) {
        SendTurnChange(peer);
    }
}

void PoolRoom::OnRefresh(PeerId peer) {
    // A client back from the background dropped what arrived meanwhile: a running match
    // is replayed as a start plus the current turn; otherwise the waiting state or the result.
    if (stage_ == Stage::Over)
        return host_.Send(peer, resultFrame_);
    if (stage_ != Stage::Playing)
        return SendReconnectAck(peer);
    Wire::StartBroadcastData start;
    start.gameId = gameId_;
    start.gameType = GameType();
    start.seed = seed_;
    host_.Send(peer, Frame("refresh", start));
    if (!struck_)
        SendTurnChange(peer);
}

void PoolRoom::OnChat(PeerId peer, std::string_view body) {
    std::string error;
    auto data = Json::Read<Wire::SendOrReceiveMessage>(body, &error);
    if (!data)
        return SendError(peer, "bad sendMessage# body: " + error);
    data->gameId = gameId_;
    // The sender's name comes from the seat, not from the message, and OnFrame has already made
    // sure that the seat exists.
    data->playerName = seats_.At(seats_.OfPeer(peer)).name;
    seats_.Broadcast(Frame("receiveMessage", *data));
}

// ---------------------------------------------------------------- the end

void PoolRoom::SendResult() {
    if (stage_ == Stage::Over)
        return;
    stage_ = Stage::Over;
    CancelAllTimers();
    // The whole frame is kept, since players who reconnect or refresh after the end are answered
    // with it.
    resultFrame_ = "result#" + PoolRecords::Result(gameId_, *rules_, seats_);
    host_.Log("room " + gameId_ + ": " + resultFrame_);
    seats_.Broadcast(resultFrame_);
    // The host is told last, when the result has been stored and sent.
    host_.RoomFinished(gameId_);
}

// ---------------------------------------------------------------- fault hooks

std::optional<PeerId> PoolRoom::PeerOf(std::string_view playerName) const {
    return seats_.PeerOf(playerName);
}

std::vector<PeerId> PoolRoom::Peers() const {
    return seats_.Peers();
}

// Sends a single notice to one peer and leaves the seats, the stage and the match as they are, so
// play goes on behind it.
void PoolRoom::SendNotice(PeerId peer, FaultNotice notice) {
    switch (notice) {
        case FaultNotice::ReconnectFailed:
            return host_.Send(peer, "rf#");
        case FaultNotice::NodeMismatch:
            return host_.Send(peer, "nodeMisMatch#");
        case FaultNotice::Fraud: {
            boost::json::object fraud;
            fraud["code"] = "FRAUD_DETECTED";
            fraud["message"] = "Fraud detected on table " + gameId_;
            return host_.Send(peer, "fraud#" + boost::json::serialize(fraud));
        }
        case FaultNotice::SeatCancel: {
            Wire::SeatCancelBroadcastData cancel;
            cancel.gameId = gameId_;
            // A peer without a seat still gets the notice, with leftPlayer left unset.
            if (const int seat = seats_.OfPeer(peer); seat >= 0)
                cancel.leftPlayer = seats_.At(seat).name;
            return host_.Send(peer, Frame("seatcancel", cancel));
        }
    }
}

std::string PoolRoom::Describe() const {
    // Indexed by the numeric value of stage_, so the names must follow the order in which Stage
    // declares its values, and a new stage needs a name here.
    static constexpr const char* kStages[] = {"waiting", "countdown", "playing", "over"};
    return PoolRecords::Describe(gameId_, GameType(), kStages[static_cast<int>(stage_)], rules_.get(), seats_);
}

}  // namespace Korvell::DevServer::Pool
