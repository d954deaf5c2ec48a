#include "devserver/pool/PoolRoom.h"

#include <algorithm>
#include <boost/json.hpp>

#include "common/extensions/StringExtensions.h"
#include "common/json/JsonRecord.h"
#include "devserver/pool/PoolBot.h"
#include "games/pool/protocol/AimChangeEventData.h"
#include "games/pool/protocol/CallPocketData.h"
#include "games/pool/protocol/ConnectEventData.h"
#include "games/pool/protocol/EventRecords.h"
#include "games/pool/protocol/RConAckData.h"
#include "games/pool/protocol/ResultBroadcastData.h"
#include "games/pool/protocol/STimeBroadcastData.h"
#include "games/pool/protocol/SeatCancelBroadcastData.h"
#include "games/pool/protocol/SeatsBroadcastData.h"
#include "games/pool/protocol/SendOrReceiveMessage.h"
#include "games/pool/protocol/StartBroadcastData.h"
#include "games/pool/protocol/StrikeEventData.h"
#include "games/pool/protocol/SubmitTurnEventData.h"
#include "games/pool/protocol/TurnChangeBroadcastData.h"
#include "games/pool/protocol/TurnFinishedBroadcastData.h"

namespace Korvell::DevServer::Pool {

namespace Json = Korvell::Common::Json;

namespace {

constexpr double kTurnGrace = 1.0;  // the client's own clock sends "tte#" first
constexpr int kPockets = 6;         // pocket ids 1..6
// Where the cue ball sits when no report has told the server yet (the head string).
const Wire::JsonVector3 kHeadSpot{0.0f, 0.0f, -1.0f};

template <class Record>
std::string Frame(std::string_view name, const Record& record) {
    return std::string(name) + "#" + Json::WriteGeneral(record);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return Common::StringExtensions::IsEqualsIgnoreCase(a, b);
}

}  // namespace

PoolRoom::PoolRoom(RoomHost& host, std::mt19937_64& random, const ServerOptions& options, std::string gameId,
                   std::string gameType, std::string cookie)
    : host_(host),
      random_(random),
      options_(options),
      gameId_(std::move(gameId)),
      cookie_(std::move(cookie)),
      variant_(gameType == "9ballpool_regular" ? PoolVariant::NineBall : PoolVariant::EightBall) {
    createdAt_ = host_.Now();
    seatWaitTimer_ = host_.Schedule(options_.seatWait, [this] {
        seatWaitTimer_ = 0;
        SeatWaitOver();
    });
    host_.Log("room " + gameId_ + " created: " + GameType());
}

PoolRoom::~PoolRoom() {
    CancelAllTimers();
}

std::string PoolRoom::GameType() const {
    return variant_ == PoolVariant::NineBall ? "9ballpool_regular" : "classic_regular";
}

void PoolRoom::CancelTimer(TimerId& timer) {
    if (timer != 0)
        host_.Cancel(timer);
    timer = 0;
}

void PoolRoom::CancelAllTimers() {
    for (TimerId* timer : {&seatWaitTimer_, &startTimer_, &turnTimer_, &botTimer_}) CancelTimer(*timer);
    for (auto& seat : seats_) CancelTimer(seat.reconnectTimer);
}

// ---------------------------------------------------------------- routing

void PoolRoom::OnFrame(PeerId peer, const Session::InboundMessage& message) {
    const std::string& name = message.protocolName;
    if (name == "con")
        return OnConnect(peer, message.body);
    if (name == "rcon")
        return OnReconnect(peer, message.body);
    if (SeatOfPeer(peer) < 0)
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

void PoolRoom::Broadcast(const std::string& frame, PeerId except) {
    for (const auto& seat : seats_)
        if (seat.peer != 0 && seat.peer != except)
            host_.Send(seat.peer, frame);
}

int PoolRoom::SeatOfPeer(PeerId peer) const {
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (peer != 0 && seats_[i].peer == peer)
            return static_cast<int>(i);
    return -1;
}

int PoolRoom::SeatOfName(std::string_view name) const {
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (!seats_[i].left && EqualsIgnoreCase(seats_[i].name, name))
            return static_cast<int>(i);
    return -1;
}

bool PoolRoom::HumanWatcherConnected() const {
    if (!rules_)
        return false;
    const auto& watcher = seats_[static_cast<std::size_t>(1 - rules_->Active())];
    return !watcher.bot && watcher.peer != 0;
}

double PoolRoom::SeatWaitLeft() const {
    if (stage_ != Stage::Waiting)
        return 0;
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
    int seat = SeatOfName(data->playerName);
    if (const int held = SeatOfPeer(peer); held >= 0 && held != seat)
        return SendError(peer, "this connection already holds the seat of " + seats_[static_cast<std::size_t>(held)].name);
    if (seat < 0) {
        if (stage_ != Stage::Waiting || seats_.size() >= 2) {
            Wire::ResultBroadcastData result;
            result.gameId = gameId_;
            result.cause = std::string(CauseName(EndCause::UserNotEntered));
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
    entry.peer = peer;
    CancelTimer(entry.reconnectTimer);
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
        AddBots();
        Broadcast("seats#" + SeatsJson());
        if (seats_.size() >= 2)
            BeginCountdown();
    } else {
        host_.Send(peer, "seats#" + SeatsJson());
        if (stage_ == Stage::Playing)
            SendTurnChange(peer);
    }
}

void PoolRoom::AddBots() {
    const bool human = std::any_of(seats_.begin(), seats_.end(), [](const SeatEntry& s) { return !s.bot; });
    if (human && options_.bots > 0 && seats_.size() < 2) {
        SeatEntry entry;
        entry.bot = true;
        entry.name = "bot1";
        seats_.push_back(std::move(entry));
    }
}

std::string PoolRoom::SeatsJson() const {
    Wire::SeatsBroadcastData data;
    data.gameId = gameId_;
    for (const auto& seat : seats_)
        if (!seat.left)
            data.seats.push_back({seat.name, seat.profilePic});
    return Json::WriteGeneral(data);
}

void PoolRoom::BeginCountdown() {
    CancelTimer(seatWaitTimer_);
    stage_ = Stage::Countdown;
    countdownAt_ = host_.Now();
    Wire::STimeBroadcastData data;
    data.startTime = static_cast<float>(options_.startTime);
    Broadcast(Frame("stime", data));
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
    for (const auto& seat : seats_) names.push_back(seat.name);
    while (names.size() < 2) names.emplace_back();
    rules_ = std::make_unique<PoolRules>(variant_, names);
    rules_->Abandon();
    SendResult();
}

// ---------------------------------------------------------------- the match

void PoolRoom::StartMatch() {
    rules_ = std::make_unique<PoolRules>(variant_, std::vector<std::string>{seats_[0].name, seats_[1].name});
    stage_ = Stage::Playing;
    // The break's rack jitter, the same on both devices: a fraction drawn from the seed.
    seed_ = static_cast<float>(random_() % 1000) / 1000.0f;
    Wire::StartBroadcastData start;
    start.gameId = gameId_;
    start.gameType = GameType();
    start.seed = seed_;
    Broadcast(Frame("start", start));
    BeginTurn();
}

void PoolRoom::BeginTurn() {
    struck_ = false;
    botShot_.reset();
    turnStartedAt_ = host_.Now();
    SendTurnChange(std::nullopt);
    CancelTimer(turnTimer_);
    const int turn = rules_->TurnId();
    turnTimer_ = host_.Schedule(options_.turnTime + kTurnGrace, [this, turn] {
        turnTimer_ = 0;
        if (stage_ == Stage::Playing && !struck_ && rules_->TurnId() == turn)
            Skip();
    });
    if (seats_[static_cast<std::size_t>(rules_->Active())].bot) {
        CancelTimer(botTimer_);
        botTimer_ = host_.Schedule(options_.botDelay, [this] {
            botTimer_ = 0;
            BotTurn();
        });
    }
}

void PoolRoom::SendTurnChange(std::optional<PeerId> only) {
    Wire::TurnChangeBroadcastData data;
    data.gameId = gameId_;
    data.turnId = rules_->TurnId();
    data.activePlayer = rules_->ActiveName();
    data.maxTurnTime = static_cast<float>(options_.turnTime);
    data.remainingTime = static_cast<float>(std::max(0.0, options_.turnTime - (host_.Now() - turnStartedAt_)));
    data.isBreakingTurn = rules_->BreakingTurn();
    data.isCueBallInHand = rules_->CueBallInHand();
    data.lowestNumberedBall = rules_->LowestNumberedBall();
    const std::string frame = Frame("turnchange", data);
    if (only)
        host_.Send(*only, frame);
    else
        Broadcast(frame);
}

void PoolRoom::OnAim(PeerId peer, std::string_view body) {
    if (stage_ != Stage::Playing || SeatOfPeer(peer) != rules_->Active() || struck_)
        return;
    Broadcast("cueAimChanged#" + std::string(body), peer);
}

void PoolRoom::OnStrike(PeerId peer, std::string_view body) {
    if (stage_ != Stage::Playing || SeatOfPeer(peer) != rules_->Active())
        return SendError(peer, "strike# out of turn");
    std::string error;
    auto data = Json::Read<Wire::StrikeEventData>(body, &error);
    if (!data)
        return SendError(peer, "bad strike# body: " + error);
    if (struck_ || data->turnId != rules_->TurnId()) {
        host_.Log("room " + gameId_ + ": strike for turn " + std::to_string(data->turnId) + " ignored");
        return;  // a repeated strike is not relayed again: the devices would replay the shot
    }
    if (rules_->OnEight(rules_->Active()) && !rules_->CalledPocket())
        return SendError(peer, "strike# on the eight before a pocket is called");
    struck_ = true;
    CancelTimer(turnTimer_);
    data->gameId = gameId_;
    data->playerName = rules_->ActiveName();
    data->activePlayer = rules_->ActiveName();
    Broadcast(Frame("striked", *data));
}

void PoolRoom::OnCallPocket(PeerId peer, std::string_view body) {
    if (stage_ != Stage::Playing || SeatOfPeer(peer) != rules_->Active() || struck_)
        return SendError(peer, "callPocket# out of turn");
    std::string error;
    auto data = Json::Read<Wire::CallPocketData>(body, &error);
    if (!data)
        return SendError(peer, "bad callPocket# body: " + error);
    if (data->pocketId < 1 || data->pocketId > kPockets || !rules_->CallPocket(data->pocketId))
        return SendError(peer, "callPocket# refused: not on the eight or no such pocket");
    data->gameId = gameId_;
    data->turnId = rules_->TurnId();
    data->activePlayer = rules_->ActiveName();
    Broadcast(Frame("pocketCalled", *data));
}

void PoolRoom::OnSync(PeerId peer, std::string_view body) {
    if (stage_ != Stage::Playing)
        return;
    // Each device's snapshot goes to the other player only; a bot needs none.
    const std::string frame = "synced#" + std::string(body);
    for (const auto& seat : seats_)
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
    if (!struck_ || data->turnId != rules_->TurnId()) {
        host_.Log("room " + gameId_ + ": report for turn " + std::to_string(data->turnId) + " ignored");
        return;  // the other device's report of a shot already judged, or a stale one
    }
    ShotReport report;
    report.balls = data->balls;
    report.cueBall = data->cueBall;
    if (data->firstHitBall)
        report.firstHitBallId = data->firstHitBall->id;
    report.isRailHitFirst = data->isRailHitFirst;
    report.ball9SpawnPos = data->ball9SpawnPos;
    spawnPos_ = data->spawnPos;
    if (botShot_)
        return FinishBotShot(report);
    FinishShot(report);
}

ShotReport PoolRoom::KnownState() const {
    ShotReport report;
    report.balls = balls_;
    for (auto& ball : report.balls) ball.isPocketed = false;
    if (cueBall_) {
        report.cueBall = *cueBall_;
        report.cueBall.isPocketed = false;
    }
    return report;
}

void PoolRoom::BotTurn() {
    if (stage_ != Stage::Playing || struck_)
        return;
    BotShot shot;
    shot.target = PoolBot::ChooseTarget(*rules_, balls_);
    shot.pocket = static_cast<double>(random_() % 1000) / 1000.0 < kBotPocketChance;
    shot.pocketId = static_cast<int>(random_() % kPockets) + 1;
    if (rules_->OnEight(rules_->Active())) {
        rules_->CallPocket(shot.pocketId);
        Wire::CallPocketData call;
        call.gameId = gameId_;
        call.turnId = rules_->TurnId();
        call.playerName = call.activePlayer = rules_->ActiveName();
        call.pocketId = shot.pocketId;
        Broadcast(Frame("pocketCalled", call));
    }
    const Wire::JsonVector3 cue =
        rules_->CueBallInHand() || !cueBall_ || cueBall_->isPocketed ? (cueBall_ ? spawnPos_ : kHeadSpot) : cueBall_->pos;
    Wire::StrikeEventData strike = PoolBot::Aim(cue, shot.target);
    strike.gameId = gameId_;
    strike.turnId = rules_->TurnId();
    strike.playerName = strike.activePlayer = rules_->ActiveName();
    Wire::AimChangeEventData aim;
    static_cast<Wire::BaseModel&>(aim) = strike;
    aim.cueBallPos = cue;
    aim.power = PoolBot::kStrikeImpulse / 50.0f;
    Broadcast(Frame("cueAimChanged", aim));
    struck_ = true;
    CancelTimer(turnTimer_);
    Broadcast(Frame("striked", strike));
    botShot_ = shot;
    if (!HumanWatcherConnected())
        FinishBotShot(KnownState());  // nobody simulates it: the last known state stands in
}

void PoolRoom::FinishBotShot(const ShotReport& seen) {
    const BotShot shot = *botShot_;
    botShot_.reset();
    FinishShot(PoolBot::Report(seen, shot.target, shot.pocket, shot.pocketId));
}

void PoolRoom::FinishShot(const ShotReport& report) {
    const ShotOutcome outcome = rules_->ApplyShot(report);
    host_.Log("room " + gameId_ + ": shot judged: " + (outcome.reason.empty() ? "fair" : outcome.reason) +
              (outcome.keepsTurn ? ", shooter continues" : ""));
    // The server's end state: the balls as reported, the pocketed ones with their rack
    // slot, a nine re-spotted on a foul back on the table at its free place.
    balls_ = report.balls;
    for (auto& ball : balls_) {
        const auto& rack = rules_->Rack();
        const auto off = std::find_if(rack.begin(), rack.end(), [&](const Wire::Ball& b) { return b.id == ball.id; });
        if (off != rack.end()) {
            ball.isPocketed = true;
            ball.rackSeqNo = off->rackSeqNo;
        } else if (ball.isPocketed) {
            ball.isPocketed = false;
            ball.pocketId = 0;
            if (report.ball9SpawnPos)
                ball.pos = *report.ball9SpawnPos;
            ball.velocity = ball.angular_velocity = {};
        }
    }
    cueBall_ = report.cueBall;
    if (cueBall_->isPocketed)
        cueBall_->pos = spawnPos_;  // the client puts a pocketed cue ball here
    Wire::TurnFinishedBroadcastData finished;
    finished.scores = rules_->Scores();
    finished.balls = balls_;
    finished.cueBall = *cueBall_;
    Broadcast(Frame("turnfinished", finished));
    balls_.erase(std::remove_if(balls_.begin(), balls_.end(), [](const Wire::Ball& b) { return b.isPocketed; }),
                 balls_.end());
    if (rules_->Over())
        return SendResult();
    BeginTurn();
}

void PoolRoom::OnTurnTimeOut(PeerId peer) {
    if (stage_ != Stage::Playing || SeatOfPeer(peer) != rules_->Active() || struck_)
        return;
    Skip();
}

void PoolRoom::Skip() {
    rules_->SkipTurn();
    host_.Log("room " + gameId_ + ": turn skipped");
    Wire::TurnFinishedBroadcastData finished;
    finished.scores = rules_->Scores();
    finished.balls = balls_;
    if (cueBall_)
        finished.cueBall = *cueBall_;
    Broadcast(Frame("turnfinished", finished));
    if (rules_->Over())
        return SendResult();
    BeginTurn();
}

// ---------------------------------------------------------------- leaving and coming back

void PoolRoom::OnClose(PeerId peer) {
    const int seat = SeatOfPeer(peer);
    auto& entry = seats_[static_cast<std::size_t>(seat)];
    if (stage_ == Stage::Playing) {
        rules_->Forfeit(seat, EndCause::OpponentLeft);
        return SendResult();
    }
    if (stage_ == Stage::Over)
        return;
    Wire::SeatCancelBroadcastData cancel;
    cancel.gameId = gameId_;
    cancel.leftPlayer = entry.name;
    Broadcast(Frame("seatcancel", cancel));
    entry.left = true;
    entry.peer = 0;
    seats_.erase(seats_.begin() + seat);
    if (stage_ == Stage::Countdown) {
        CancelTimer(startTimer_);
        stage_ = Stage::Waiting;
    }
}

void PoolRoom::OnPeerClosed(PeerId peer) {
    const int seat = SeatOfPeer(peer);
    if (seat < 0)
        return;
    auto& entry = seats_[static_cast<std::size_t>(seat)];
    entry.peer = 0;
    if (stage_ != Stage::Playing)
        return;  // before the start the seat waits for the seat clock
    boost::json::object notice;
    notice["disconnectedPlayer"] = entry.name;
    Broadcast("disconnected#" + boost::json::serialize(notice));
    if (botShot_)
        FinishBotShot(KnownState());  // the device that was simulating the bot's shot is gone
    CancelTimer(entry.reconnectTimer);
    entry.reconnectTimer = host_.Schedule(options_.reconnectWait, [this, seat] {
        auto& waiting = seats_[static_cast<std::size_t>(seat)];
        waiting.reconnectTimer = 0;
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
    const int seat = SeatOfName(data->playerName);
    if (seat < 0 || seats_[static_cast<std::size_t>(seat)].bot) {
        host_.Log("room " + gameId_ + ": reconnection of " + data->playerName + " refused");
        return host_.Send(peer, "rf#");
    }
    auto& entry = seats_[static_cast<std::size_t>(seat)];
    if (entry.peer != 0 && entry.peer != peer)
        host_.Drop(entry.peer);
    entry.peer = peer;
    CancelTimer(entry.reconnectTimer);
    if (stage_ == Stage::Over)
        return host_.Send(peer, resultFrame_);  // the match ended while this player was away
    if (stage_ == Stage::Playing && botShot_)
        FinishBotShot(KnownState());  // the rebuilt table will not report the bot's shot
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
    Wire::RConAckData ack;
    if (rules_) {
        ack.scores = rules_->Scores();
        ack.pocketedBalls = rules_->Rack();
        ack.isBreakingTurn = rules_->BreakingTurn();
    }
    ack.balls = balls_;
    if (cueBall_)
        ack.cueBall = *cueBall_;
    ack.gameId = gameId_;
    ack.gameType = GameType();
    ack.gameStarted = stage_ == Stage::Playing;
    std::string error;
    if (auto seats = Json::Read<Wire::SeatsBroadcastData>(SeatsJson(), &error))
        ack.seats = std::move(seats->seats);
    ack.counter = static_cast<float>(SeatWaitLeft());
    host_.Send(peer, Frame("rcona", ack));
    if (stage_ == Stage::Waiting) {
        Broadcast("seats#" + SeatsJson());
    } else if (stage_ == Stage::Countdown) {
        host_.Send(peer, "seats#" + SeatsJson());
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
    data->playerName = seats_[static_cast<std::size_t>(SeatOfPeer(peer))].name;
    Broadcast(Frame("receiveMessage", *data));
}

// ---------------------------------------------------------------- the end

void PoolRoom::SendResult() {
    if (stage_ == Stage::Over)
        return;
    stage_ = Stage::Over;
    CancelAllTimers();
    Wire::ResultBroadcastData result;
    result.gameId = gameId_;
    result.scores = rules_->Scores();
    result.cause = std::string(CauseName(rules_->Cause()));
    if (rules_->Winner() >= 0)
        result.winnerName = seats_[static_cast<std::size_t>(rules_->Winner())].name;
    host_.Log("room " + gameId_ + ": result " + result.cause + " " + result.winnerName);
    resultFrame_ = Frame("result", result);
    Broadcast(resultFrame_);
    host_.RoomFinished(gameId_);
}

// ---------------------------------------------------------------- fault hooks

std::optional<PeerId> PoolRoom::PeerOf(std::string_view playerName) const {
    const int seat = SeatOfName(playerName);
    if (seat < 0 || seats_[static_cast<std::size_t>(seat)].peer == 0)
        return std::nullopt;
    return seats_[static_cast<std::size_t>(seat)].peer;
}

std::vector<PeerId> PoolRoom::Peers() const {
    std::vector<PeerId> peers;
    for (const auto& seat : seats_)
        if (seat.peer != 0)
            peers.push_back(seat.peer);
    return peers;
}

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
            if (const int seat = SeatOfPeer(peer); seat >= 0)
                cancel.leftPlayer = seats_[static_cast<std::size_t>(seat)].name;
            return host_.Send(peer, Frame("seatcancel", cancel));
        }
    }
}

std::string PoolRoom::Describe() const {
    boost::json::object room;
    room["gameId"] = gameId_;
    room["gameType"] = GameType();
    room["players"] = 2;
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
    if (rules_) {
        room["turnId"] = rules_->TurnId();
        room["activePlayer"] = rules_->ActiveName();
        room["cause"] = CauseName(rules_->Cause());
        room["ballsPocketed"] = rules_->Rack().size();
    }
    return boost::json::serialize(room);
}

}  // namespace Korvell::DevServer::Pool
