/*
 * Runs one match as a stage machine driven by client frames and by timers. A connect fills the
 * seats, the second seat starts the countdown, and each turn then ends in a strike or a skip.
 * After a strike the room gathers the devices' reports, applies one of them to the rules and
 * broadcasts the resulting board; AfterTurn then picks the next turn, the next round or the
 * result. The rules object exists from the first countdown on, so code that can run while the room
 * is still waiting has to check it first.
 */
#include "devserver/carrom/CarromRoom.h"

#include <algorithm>
#include <map>
#include <boost/json.hpp>
#include <cmath>

#include "common/extensions/StringExtensions.h"
#include "common/json/JsonRecord.h"
#include "devserver/carrom/CarromBot.h"
#include "games/carrom/protocol/CheckInEventData.h"
#include "games/carrom/protocol/ConnectAckData.h"
#include "games/carrom/protocol/ConnectEventData.h"
#include "games/carrom/protocol/EventRecords.h"
#include "games/carrom/protocol/RConAckData.h"
#include "games/carrom/protocol/ResultBroadcastData.h"
#include "games/carrom/protocol/STimeBroadcastData.h"
#include "games/carrom/protocol/SeatCancelBroadcastData.h"
#include "games/carrom/protocol/SeatsBroadcastData.h"
#include "games/carrom/protocol/StartBroadcastData.h"
#include "games/carrom/protocol/StatusBroadcastData.h"
#include "games/carrom/protocol/StrikerEventData.h"
#include "games/carrom/protocol/SubmitTurnEventData.h"
#include "games/carrom/protocol/TurnChangeBroadcastData.h"
#include "games/carrom/protocol/TurnFinishedBroadcastData.h"
#include "session/protocol/DisconnectedBroadcastData.h"
#include "session/protocol/FraudBroadcastData.h"

namespace Korvell::DevServer::Carrom {

namespace Json = Korvell::Common::Json;

namespace {

// These values index timers_, which has six entries, so a new slot needs a longer array as well.
// kNext serves both the pause after a turn and the status phase, which never run at the same time.
enum TimerSlot { kSeatWait, kStart, kTurn, kReports, kBot, kNext };

constexpr double kTurnGrace = 1.0;      // the client's own clock sends "tte#" first
constexpr double kReportWait = 8.0;     // the longest wait for the devices' "submitTurn#"
constexpr double kAfterTurn = 1.5;      // the clients apply "turnfinished" (1 s window) first
constexpr double kStatusTime = 5.0;     // best of three: between two rounds
constexpr double kBotAimPause = 0.5;    // between the bot's placement and its strike

// Builds the wire form of a message, its name, a hash sign and the record as JSON, as in
// "stime#{...}".
template <class Record>
std::string Frame(std::string_view name, const Record& record) {
    return std::string(name) + "#" + Json::Write(record);
}

// Coins are compared index by index, so the same coins listed in another order count as a
// disagreement. With a tolerance of 0.05, x values of 1.00 and 1.04 agree, while 1.00 and 1.06 do
// not. The answer only decides whether Decide writes a log line.
bool Agree(const std::vector<Wire::Coin>& a, const std::vector<Wire::Coin>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || a[i].isPocketed != b[i].isPocketed) {
            return false;
        }
        // A pocketed coin sits by its owner's score, which each device's screen places
        // elsewhere: only the coins on the board have places to agree on.
        if (!a[i].isPocketed && (std::fabs(a[i].pos.x - b[i].pos.x) > CarromRoom::kAgreement ||
                                 std::fabs(a[i].pos.y - b[i].pos.y) > CarromRoom::kAgreement)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The seat clock starts with the room itself, before anyone has connected, so a table nobody joins
// still comes to an end.
CarromRoom::CarromRoom(RoomHost& host, std::mt19937_64& random, const ServerOptions& options, std::string gameId,
                       std::string gameType, std::string cookie)
    : host_(host),
      random_(random),
      options_(options),
      gameId_(std::move(gameId)),
      gameType_(std::move(gameType)),
      cookie_(std::move(cookie)) {
    createdAt_ = host_.Now();
    timers_[kSeatWait] = After(options_.seatWait, [this] {
        if (stage_ != Stage::Waiting) {
            return;
        }
        host_.Log("room " + gameId_ + ": seats not taken in time");
        // One notice goes out for each seat that was taken; an empty table sends none.
        for (const auto& seat : seats_) {
            Broadcast(Frame("seatcancel", Wire::SeatCancelBroadcastData{gameId_, seat.name}));
        }
        // SendResult reads the cause from the rules, and no countdown has created them yet, so a
        // nameless set is made just to carry it.
        rules_ = std::make_unique<CarromRules>(std::array<std::string, 2>{}, false, false);
        rules_->NobodyEntered();
        SendResult();
    });
    host_.Log("room " + gameId_ + " created: carrom " + gameType_);
}

// The timer actions hold a plain pointer to this room, so one left pending would run on a
// destroyed object.
CarromRoom::~CarromRoom() {
    for (auto& timer : timers_) Cancel(timer);
    for (auto& seat : seats_) Cancel(seat.reconnectTimer);
}

// Zero means that no timer is pending. Clearing the id here makes a second Cancel harmless, and
// timer actions that zero their own slot first rely on the same rule.
void CarromRoom::Cancel(TimerId& timer) {
    if (timer != 0) {
        host_.Cancel(timer);
    }
    timer = 0;
}

TimerId CarromRoom::After(double seconds, std::function<void()> action) {
    return host_.Schedule(seconds, std::move(action));
}

// Seconds remaining of a phase, never below zero: a length of 30 begun 12 seconds ago gives 18,
// and one begun 40 seconds ago gives 0.
double CarromRoom::Left(double length, double since) const {
    return std::max(0.0, length - (host_.Now() - since));
}

// ---------------------------------------------------------------- routing

void CarromRoom::OnFrame(PeerId peer, const Session::InboundMessage& message) {
    const std::string& name = message.protocolName;
    // These two come before the seat check because they are the messages that tie a peer to a
    // seat.
    if (name == "con") {
        return OnConnect(peer, message.body);
    }
    if (name == "rcon") {
        return OnReconnect(peer, message.body);
    }
    // Past this point the sender has a seat, which is why the handlers below index seats_ with
    // SeatOfPeer without testing for -1.
    if (SeatOfPeer(peer) < 0) {
        return SendError(peer, "not seated at table " + gameId_ + ": send con# first");
    }
    using Step = void (*)(CarromRoom&, PeerId, std::string_view);
    // The lookup is exact and the keys are lower case, so a name that arrives here in mixed case
    // ends in the unknown-message reply. The lambdas capture nothing, which lets them be stored as
    // plain function pointers with the room passed in.
    static const std::map<std::string, Step, std::less<>> steps{
        {"movestriker", [](CarromRoom& r, PeerId p, std::string_view b) { r.OnMoveStriker(p, b); }},
        {"strike", [](CarromRoom& r, PeerId p, std::string_view b) { r.OnStrike(p, b); }},
        {"submitturn", [](CarromRoom& r, PeerId p, std::string_view b) { r.OnSubmitTurn(p, b); }},
        {"sendmessage", [](CarromRoom& r, PeerId p, std::string_view b) { r.OnChat(p, b); }},
        {"tte", [](CarromRoom& r, PeerId p, std::string_view) { r.OnTurnTimeOut(p); }},
        {"close", [](CarromRoom& r, PeerId p, std::string_view) { r.OnClose(p); }},
        {"refresh", [](CarromRoom& r, PeerId p, std::string_view) { r.OnRefresh(p); }},
        // Acknowledgements and client logs: the frame log has them.
        {"ps", [](CarromRoom&, PeerId, std::string_view) {}},
        {"starta", [](CarromRoom&, PeerId, std::string_view) {}},
        {"db", [](CarromRoom&, PeerId, std::string_view) {}},
    };
    if (const auto step = steps.find(name); step != steps.end()) {
        return step->second(*this, peer, message.body);
    }
    SendError(peer, "unknown message \"" + name + "\"");
}

int CarromRoom::SeatOfPeer(PeerId peer) const {
    // A bot's seat and a disconnected seat both hold peer 0, so without the test for 0 a lookup of
    // 0 would find one of them.
    const auto found = std::find_if(seats_.begin(), seats_.end(),
                                    [peer](const SeatEntry& s) { return peer != 0 && s.peer == peer; });
    return found == seats_.end() ? -1 : static_cast<int>(found - seats_.begin());
}

// Case is ignored, so a player who connects as "Ann" and returns as "ANN" gets the same seat back.
int CarromRoom::SeatOfName(std::string_view name) const {
    const auto found = std::find_if(seats_.begin(), seats_.end(), [name](const SeatEntry& s) {
        return Common::StringExtensions::IsEqualsIgnoreCase(s.name, name);
    });
    return found == seats_.end() ? -1 : static_cast<int>(found - seats_.begin());
}

std::vector<Wire::Seat> CarromRoom::SeatRecords() const {
    std::vector<Wire::Seat> records;
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        records.push_back(Wire::Seat{seats_[i].name, seats_[i].profilePic, i == 0 ? 1 : 2});  // Bottom, Top
    }
    return records;
}

// ---------------------------------------------------------------- joining

void CarromRoom::OnConnect(PeerId peer, std::string_view body) {
    std::string error;
    const auto data = Json::Read<Wire::ConnectEventData>(body, &error);
    if (!data) {
        return SendError(peer, "bad con# body: " + error);
    }
    if (data->playerName.empty()) {
        return SendError(peer, "con# without playerName");
    }
    if (stage_ == Stage::Over) {
        return host_.Send(peer, "rf#");
    }
    // A known name takes its seat again at any stage before the end, while a new name needs a free
    // seat and a room that is still waiting.
    int seat = SeatOfName(data->playerName);
    if (seat < 0) {
        if (stage_ != Stage::Waiting || seats_.size() >= 2) {
            host_.Log("room " + gameId_ + ": no seat for " + data->playerName);
            return host_.Send(peer, "rf#");
        }
        seats_.push_back(SeatEntry{data->playerName, data->profilePic});
        seat = static_cast<int>(seats_.size()) - 1;
    }
    auto& entry = seats_[static_cast<std::size_t>(seat)];
    if (entry.peer != 0 && entry.peer != peer) {
        host_.Drop(entry.peer);  // the same player on a new socket replaces the old one
    }
    // Once the id is replaced, a later close of the old socket matches no seat in OnPeerClosed and
    // so starts no forfeit clock. The cancel that follows stops a clock already running from an
    // earlier drop.
    entry.peer = peer;
    Cancel(entry.reconnectTimer);
    // Withholding skips just this one reply: the player is seated all the same, and the seats
    // broadcast and the countdown go on as usual.
    if (host_.WithholdConnectAck()) {
        host_.Log("room " + gameId_ + ": cona withheld for " + entry.name);
    } else {
        const float counter = stage_ == Stage::Waiting ? static_cast<float>(Left(options_.seatWait, createdAt_)) : 0;
        host_.Send(peer, Frame("cona", Wire::ConnectAckData{gameId_, entry.name, counter}));
    }
    if (stage_ == Stage::Waiting && options_.bots > 0 && seats_.size() == 1) {
        // The bot has peer 0, so it is never counted as a device that owes a report. Adding it can
        // move the vector's storage, so the entry reference must not be used after this line. The
        // seat count is now 2, and the countdown starts in this same call.
        seats_.push_back(SeatEntry{"bot1", {}, 0, true});
    }
    Broadcast(Frame("seats", Wire::SeatsBroadcastData{gameId_, SeatRecords()}));
    if (stage_ == Stage::Waiting && seats_.size() == 2) {
        BeginCountdown();
    } else if (stage_ == Stage::Playing) {
        // Someone who returns in the middle of a turn needs the active player and the time left,
        // which the seats frame does not carry.
        host_.Send(peer, TurnChangeFrame());
    }
}

// Runs before every round. The rules are created the first time only, since in a best of three
// they carry the scores and the round number over to the next round.
void CarromRoom::BeginCountdown() {
    Cancel(timers_[kSeatWait]);
    if (!rules_) {
        // Searching from position 0 can only match at the start, so this is a prefix test.
        // "classic_bo3" gives freestyle false and best of three true.
        const bool freestyle = gameType_.rfind("freestyle", 0) == 0;
        const bool bestOfThree = gameType_ == "classic_bo3";
        rules_ = std::make_unique<CarromRules>(std::array<std::string, 2>{seats_[0].name, seats_[1].name},
                                               freestyle, bestOfThree);
    }
    stage_ = Stage::Countdown;
    phaseAt_ = host_.Now();
    const auto& values = rules_->CoinValues();
    Wire::STimeBroadcastData stime{static_cast<float>(options_.startTime), rules_->RoundId(), rules_->MaxRounds(),
                                   seats_[0].name, values.white, values.black, values.red, values.target};
    Broadcast(Frame("stime", stime));
    timers_[kStart] = After(options_.startTime, [this] {
        timers_[kStart] = 0;
        StartRound();
    });
}

// One body serves two messages: "start" goes to the whole table when a round begins, and "refresh"
// goes to a single client that asks for the state again.
std::string CarromRoom::StartFrame(std::string_view name) const {
    const auto& values = rules_->CoinValues();
    Wire::StartBroadcastData start{gameId_, gameType_, seats_[0].name, 0.0f, rules_->RoundId(), rules_->Scores(),
                                   rules_->Name(rules_->ActiveSeat()), values.white, values.black, values.red,
                                   values.target};
    return Frame(name, start);
}

void CarromRoom::StartRound() {
    stage_ = Stage::Playing;
    Broadcast(StartFrame("start"));
    BeginTurn();
}

// Carries both the full turn time and what is left of it, so it suits a new turn as well as a
// player who joins midway: with 15 seconds a turn and 4 gone, it sends 15 and 11. The server's
// grace second is not included.
std::string CarromRoom::TurnChangeFrame() const {
    return Frame("turnchange",
                 Wire::TurnChangeBroadcastData{gameId_, rules_->TurnId(), rules_->Name(rules_->ActiveSeat()),
                                               static_cast<float>(options_.turnTime),
                                               static_cast<float>(Left(options_.turnTime, phaseAt_))});
}

void CarromRoom::BeginTurn() {
    Cancel(timers_[kTurn]);
    Cancel(timers_[kBot]);
    struck_ = false;
    reports_.clear();
    // This has to be set before TurnChangeFrame is built below, because the time left is measured
    // from it.
    phaseAt_ = host_.Now();
    const int turn = rules_->TurnId();
    // The turn number is captured so that a clock outliving its turn does nothing. With a turn
    // time of 15 the server waits 16 seconds before it skips.
    timers_[kTurn] = After(options_.turnTime + kTurnGrace, [this, turn] {
        timers_[kTurn] = 0;
        if (stage_ == Stage::Playing && !struck_ && rules_->TurnId() == turn) {
            host_.Log("room " + gameId_ + ": turn " + std::to_string(turn) + " timed out");
            rules_->SkipTurn();
            AfterTurn();
        }
    });
    Broadcast(TurnChangeFrame());
    if (seats_[static_cast<std::size_t>(rules_->ActiveSeat())].bot) {
        // The draw of 0 to 499 gives a factor from 0.75 to 1.249: a delay of 2 seconds and a draw
        // of 250 make a pause of exactly 2 seconds. This draw and the one for the aim come from
        // the shared source, so adding, removing or reordering draws changes what a seed replays.
        const double pause = options_.botDelay * (0.75 + static_cast<double>(random_() % 500) / 1000.0);
        timers_[kBot] = After(pause, [this] {
            timers_[kBot] = 0;
            BotTurn();
        });
    }
}

// ---------------------------------------------------------------- a strike

void CarromRoom::BotTurn() {
    if (stage_ != Stage::Playing || struck_) {
        return;
    }
    const int seat = rules_->ActiveSeat();
    const CarromBot::Shot shot = CarromBot::Aim(*rules_, seat, random_());
    // Placed and aimed as a person would be seen doing it, then struck.
    Wire::StrikerEventData moved;
    // Assigning through the base class fills just the shared ids and names; the striker's place
    // and pull are set separately below.
    static_cast<Wire::BaseModel&>(moved) = {gameId_, rules_->TurnId(), rules_->RoundId(), rules_->Name(seat),
                                            rules_->Name(seat)};
    moved.strikerPos = shot.position;
    moved.strikerForce = shot.force;
    Broadcast(Frame("strikermoved", moved));
    const int turn = rules_->TurnId();
    // The shot is captured by value, so the strike is exactly the one the clients were shown. The
    // turn may run out during the pause, hence the second look at the stage, the flag and the turn
    // number.
    timers_[kBot] = After(kBotAimPause, [this, seat, turn, shot] {
        timers_[kBot] = 0;
        if (stage_ == Stage::Playing && !struck_ && rules_->TurnId() == turn) {
            Strike(seat, shot.position, shot.force);
        }
    });
}

void CarromRoom::OnMoveStriker(PeerId peer, std::string_view body) {
    std::string error;
    auto data = Json::Read<Wire::StrikerEventData>(body, &error);
    if (!data) {
        return SendError(peer, "bad moveStriker# body: " + error);
    }
    const int seat = SeatOfPeer(peer);
    if (stage_ != Stage::Playing || struck_ || seat != rules_->ActiveSeat()) {
        return;  // a late aim report after the strike or the turn: nothing to show
    }
    // The room's own ids and the seat's name replace whatever the client sent, so a relayed move
    // is always credited to the player who is really on turn.
    data->gameId = gameId_;
    data->turnId = rules_->TurnId();
    data->activePlayer = data->playerName = rules_->Name(seat);
    // The mover is passed as the one to leave out, since that device already shows its own aim.
    Broadcast(Frame("strikermoved", *data), peer);
}

void CarromRoom::OnStrike(PeerId peer, std::string_view body) {
    std::string error;
    const auto data = Json::Read<Wire::StrikerEventData>(body, &error);
    if (!data) {
        return SendError(peer, "bad strike# body: " + error);
    }
    const int seat = SeatOfPeer(peer);
    // Unlike an aim report, a strike must also name the current turn; otherwise a late one could
    // be spent on a newer turn. The stage is tested first because the rules are still null while
    // the room waits, and the error text then shows turn 0.
    if (stage_ != Stage::Playing || struck_ || seat != rules_->ActiveSeat() || data->turnId != rules_->TurnId()) {
        return SendError(peer, "strike# out of turn (turn " + std::to_string(rules_ ? rules_->TurnId() : 0) + ")");
    }
    Strike(seat, data->strikerPos, data->strikerForce);
}

// Shared by people and the bot, whose callers have already checked the turn. From here the turn
// clock no longer matters, and the report deadline makes sure the turn ends even if no device
// answers.
void CarromRoom::Strike(int seat, const Wire::CoinVector2& position, const Wire::CoinVector2& force) {
    struck_ = true;
    Cancel(timers_[kTurn]);
    Wire::StrikerEventData striked;
    static_cast<Wire::BaseModel&>(striked) = {gameId_, rules_->TurnId(), rules_->RoundId(), rules_->Name(seat),
                                              rules_->Name(seat)};
    striked.strikerPos = position;
    striked.strikerForce = force;
    Broadcast(Frame("striked", striked));
    timers_[kReports] = After(kReportWait, [this] {
        timers_[kReports] = 0;
        host_.Log("room " + gameId_ + ": " + std::to_string(reports_.size()) + " report(s) by the deadline");
        Decide();
    });
}

void CarromRoom::OnSubmitTurn(PeerId peer, std::string_view body) {
    std::string error;
    const auto data = Json::Read<Wire::SubmitTurnEventData>(body, &error);
    if (!data) {
        return SendError(peer, "bad submitTurn# body: " + error);
    }
    // Reports that arrive after Decide has run, or that name another turn, are logged and dropped
    // without an error to the sender.
    if (stage_ != Stage::Playing || !struck_ || data->turnId != rules_->TurnId()) {
        host_.Log("room " + gameId_ + ": submitTurn# for turn " + std::to_string(data->turnId) + " ignored");
        return;
    }
    Report report;
    report.coins = data->coins;
    // The red coin arrives in a field of its own and joins the others here, so that Agree and
    // ApplyStrike each work on a single list.
    report.coins.push_back(data->red);
    report.strikerPocketed = data->striker.isPocketed;
    report.striker = data->striker.pos;
    // Keyed by seat, so a device that reports twice replaces its first report and is still counted
    // once.
    reports_[SeatOfPeer(peer)] = std::move(report);
    std::size_t devices = 0;
    for (const auto& seat : seats_) {
        devices += seat.peer != 0 ? 1 : 0;
    }
    // Only connected seats owe a report: against a bot one report is enough, and with two people
    // connected it takes both.
    if (reports_.size() >= devices) {
        Decide();
    }
}

// Every device watched the same strike; the striker's own report decides, and two that
// disagree are logged (a device's physics went its own way).
void CarromRoom::Decide() {
    // Three paths lead here: the last expected report, the deadline and a device that drops out.
    // The first to arrive clears the flag, so a strike is applied once.
    if (!struck_) {
        return;
    }
    Cancel(timers_[kReports]);
    struck_ = false;
    // Taken before ApplyStrike, so that the report lookup and the default striker place belong to
    // the player who struck, whoever is active afterwards.
    const int seat = rules_->ActiveSeat();
    // Without a report the striker is shown at the middle of the shooter's baseline, (0, -2.3) for
    // seat 0 and (0, 2.3) for seat 1.
    Wire::Striker striker{{0.0f, seat == 0 ? -CarromBot::kBaselineY : CarromBot::kBaselineY}, false};
    if (reports_.empty()) {
        // A copy keeps the argument apart from the rules' own coin list while they apply it.
        const std::vector<Wire::Coin> unchanged = rules_->Coins();
        rules_->ApplyStrike(unchanged, false);  // nobody watched: the board stays as it was
    } else {
        const auto own = reports_.find(seat);
        // The striker's report is absent when the bot struck or when that player's device sent
        // none. The map is ordered by seat, so the lowest reporting seat stands in: after a strike
        // by a bot in seat 1, the report of seat 0 is used.
        const Report& chosen = own != reports_.end() ? own->second : reports_.begin()->second;
        if (reports_.size() > 1 && !Agree(reports_.begin()->second.coins, std::next(reports_.begin())->second.coins)) {
            host_.Log("room " + gameId_ + ": the devices' reports of turn " + std::to_string(rules_->TurnId()) +
                      " disagree; the striker's decides");
        }
        rules_->ApplyStrike(chosen.coins, chosen.strikerPocketed);
        striker.pos = chosen.striker;
    }
    // The coins are read back from the rules after the strike, so clients get the settled board
    // and not the raw report.
    Broadcast(Frame("turnfinished", Wire::TurnFinishedBroadcastData{rules_->Scores(), striker, rules_->Coins()}));
    AfterTurn();
}

// Strikes and skipped turns both end here. The stage stays Playing during the pause, and what
// comes next is decided when the pause is over.
void CarromRoom::AfterTurn() {
    Cancel(timers_[kNext]);
    timers_[kNext] = After(kAfterTurn, [this] {
        timers_[kNext] = 0;
        if (rules_->MatchOver()) {
            return SendResult();
        }
        if (!rules_->RoundOver()) {
            return BeginTurn();
        }
        // Best of three: the round's status, then a fresh board for the next round.
        stage_ = Stage::Status;
        // NewRound has not run yet, so the next round's number is worked out here: after round 1
        // the frame carries 1 and 2.
        Wire::StatusBroadcastData status{gameId_,          rules_->RoundId(),  rules_->RoundId() + 1,
                                         rules_->MaxRounds(), rules_->Scores(), rules_->Name(rules_->RoundWinner()),
                                         {},               static_cast<float>(kStatusTime),
                                         static_cast<float>(kStatusTime)};
        Broadcast(Frame("status", status));
        timers_[kNext] = After(kStatusTime, [this] {
            timers_[kNext] = 0;
            // The fresh round must exist before the countdown, which announces the round number
            // and coin values it reads from the rules.
            rules_->NewRound();
            BeginCountdown();
        });
    });
}

void CarromRoom::OnTurnTimeOut(PeerId peer) {
    if (stage_ == Stage::Playing && !struck_ && SeatOfPeer(peer) == rules_->ActiveSeat()) {
        // The client's own clock has ended the turn first, so the server's later one is stopped
        // and the skip is made here.
        Cancel(timers_[kTurn]);
        rules_->SkipTurn();
        AfterTurn();
    }
}

// ---------------------------------------------------------------- leaving, chat, coming back

void CarromRoom::OnClose(PeerId peer) {
    const int seat = SeatOfPeer(peer);
    host_.Log("room " + gameId_ + ": " + seats_[static_cast<std::size_t>(seat)].name + " left");
    // Before the match there is no opponent to award, so the seat is simply freed for someone
    // else. Later on the seats must keep their places, because the rules, the reports and the
    // timers refer to them by index.
    if (!rules_ || stage_ == Stage::Waiting) {
        seats_.erase(seats_.begin() + seat);
        return Broadcast(Frame("seats", Wire::SeatsBroadcastData{gameId_, SeatRecords()}));
    }
    rules_->Forfeit(seat, CarromCause::OpponentLeft);
    SendResult();
}

void CarromRoom::OnChat(PeerId peer, std::string_view body) {
    std::string error;
    auto data = Json::Read<Wire::SendOrReceiveMessage>(body, &error);
    if (!data) {
        return SendError(peer, "bad sendMessage# body: " + error);
    }
    // The sender's name comes from the seat and not from the body. The message goes back to the
    // sender too, as nobody is left out of this broadcast.
    data->gameId = gameId_;
    data->playerName = seats_[static_cast<std::size_t>(SeatOfPeer(peer))].name;
    Broadcast(Frame("receiveMessage", *data));
}

// The answer depends on the stage: the stored result once the match is over, the seats while no
// turn is being played, and otherwise the full round state followed by the turn clock.
void CarromRoom::OnRefresh(PeerId peer) {
    if (stage_ == Stage::Over) {
        return host_.Send(peer, resultFrame_);
    }
    if (stage_ != Stage::Playing) {
        return host_.Send(peer, Frame("seats", Wire::SeatsBroadcastData{gameId_, SeatRecords()}));
    }
    host_.Send(peer, StartFrame("refresh"));
    host_.Send(peer, TurnChangeFrame());
}

void CarromRoom::OnPeerClosed(PeerId peer) {
    const int seat = SeatOfPeer(peer);
    if (seat < 0) {
        return;
    }
    auto& entry = seats_[static_cast<std::size_t>(seat)];
    // Cleared first, so that the broadcast and the device count below no longer include this
    // player. The seat itself stays, which is what makes coming back possible.
    entry.peer = 0;
    if (stage_ == Stage::Over) {
        return;
    }
    Broadcast(Frame("disconnected", Session::DisconnectedBroadcastData{entry.name}));
    // With two devices and one report in, losing the other makes it 1 of 1 and the turn is decided
    // at once. If nobody is left, 0 of 0 also decides, and the board stays unchanged.
    if (struck_ && reports_.size() >= Peers().size()) {
        Decide();  // the one who dropped will not report
    }
    if (stage_ == Stage::Waiting) {
        return;  // before the start the seat waits for the seat clock
    }
    Cancel(entry.reconnectTimer);
    // The seat is captured by index and looked up again when the timer fires. The rules can be
    // used there without a check, since every stage after Waiting has them.
    entry.reconnectTimer = After(options_.reconnectWait, [this, seat] {
        auto& waiting = seats_[static_cast<std::size_t>(seat)];
        waiting.reconnectTimer = 0;
        if (waiting.peer == 0 && stage_ != Stage::Over) {
            host_.Log("room " + gameId_ + ": " + waiting.name + " did not come back");
            rules_->Forfeit(seat, CarromCause::OpponentDisconnected);
            SendResult();
        }
    });
}

void CarromRoom::OnReconnect(PeerId peer, std::string_view body) {
    std::string error;
    const auto data = Json::Read<Wire::ReconnectEventData>(body, &error);
    if (!data) {
        return SendError(peer, "bad rcon# body: " + error);
    }
    const int seat = SeatOfName(data->playerName);
    // Unlike con#, this never creates a seat: an unknown name is refused, and so is the bot's.
    if (seat < 0 || seats_[static_cast<std::size_t>(seat)].bot) {
        host_.Log("room " + gameId_ + ": reconnection of " + data->playerName + " refused");
        return host_.Send(peer, "rf#");
    }
    auto& entry = seats_[static_cast<std::size_t>(seat)];
    if (entry.peer != 0 && entry.peer != peer) {
        host_.Drop(entry.peer);
    }
    entry.peer = peer;
    Cancel(entry.reconnectTimer);
    if (stage_ == Stage::Over) {
        return host_.Send(peer, resultFrame_);  // the match ended while this player was away
    }
    Wire::RConAckData ack;
    ack.gameId = gameId_;
    ack.gameType = gameType_;
    ack.seats = SeatRecords();
    // Once the rules exist the reply carries the board and the scores, with seat 0 as white;
    // before that there is just the rest of the seat wait to tell.
    if (rules_) {
        ack.scores = rules_->Scores();
        ack.coins = rules_->Coins();
        ack.whitePlayer = seats_[0].name;
        ack.roundId = rules_->RoundId();
        if (stage_ == Stage::Playing) {
            ack.activePlayer = rules_->Name(rules_->ActiveSeat());
        }
    } else {
        ack.counter = static_cast<float>(Left(options_.seatWait, createdAt_));
    }
    host_.Send(peer, Frame("rcona", ack));
    // After a strike the turn clock no longer counts, so none is sent; the returning player waits
    // for "turnfinished" and the next turn.
    if (stage_ == Stage::Playing && !struck_) {
        host_.Send(peer, TurnChangeFrame());
    }
}

// ---------------------------------------------------------------- the end

void CarromRoom::SendResult() {
    // A forfeit, a finished match and the seat clock can all lead here, and the first one settles
    // the result.
    if (stage_ == Stage::Over) {
        return;
    }
    stage_ = Stage::Over;
    for (auto& timer : timers_) Cancel(timer);
    for (auto& seat : seats_) Cancel(seat.reconnectTimer);
    Wire::ResultBroadcastData result;
    result.gameId = gameId_;
    result.cause = CauseText(rules_->Cause());
    // When the seats were never filled there are no real names or scores, so those fields keep
    // their defaults.
    if (rules_->Cause() != CarromCause::UserNotEntered) {
        result.scores = rules_->Scores();
        // A negative winner means there is none, and the name is sent empty.
        result.winnerName = rules_->Winner() >= 0 ? rules_->Name(rules_->Winner()) : std::string();
    }
    host_.Log("room " + gameId_ + ": result " + result.cause + " " + result.winnerName);
    // Kept so that a player who refreshes or reconnects after the end gets the very same frame.
    resultFrame_ = Frame("result", result);
    Broadcast(resultFrame_);
    // The host is told last, when the stage, the timers and the stored result are all settled.
    host_.RoomFinished(gameId_);
}

// ---------------------------------------------------------------- fault hooks

std::optional<PeerId> CarromRoom::PeerOf(std::string_view playerName) const {
    // An unknown name, a disconnected player and the bot all give no peer.
    const int seat = SeatOfName(playerName);
    if (seat < 0 || seats_[static_cast<std::size_t>(seat)].peer == 0) {
        return std::nullopt;
    }
    return seats_[static_cast<std::size_t>(seat)].peer;
}

std::vector<PeerId> CarromRoom::Peers() const {
    std::vector<PeerId> peers;
    for (const auto& seat : seats_) {
        if (seat.peer != 0) {
            peers.push_back(seat.peer);
        }
    }
    return peers;
}

// These frames only go out to the one peer; the room's stage, seats and rules do not change, so
// the match carries on behind them.
void CarromRoom::SendNotice(PeerId peer, FaultNotice notice) {
    switch (notice) {
        case FaultNotice::ReconnectFailed:
            return host_.Send(peer, "rf#");
        case FaultNotice::NodeMismatch:
            return host_.Send(peer, "nodeMisMatch#");  // Carrom's client has no handler: ignored
        case FaultNotice::Fraud:
            return host_.Send(peer, Frame("fraud", Session::FraudBroadcastData{"FRAUD_DETECTED",
                                                                               "Fraud detected on table " + gameId_}));
        case FaultNotice::SeatCancel: {
            const int seat = SeatOfPeer(peer);
            const std::string left = seat >= 0 ? seats_[static_cast<std::size_t>(seat)].name : std::string();
            return host_.Send(peer, Frame("seatcancel", Wire::SeatCancelBroadcastData{gameId_, left}));
        }
    }
}

std::string CarromRoom::Describe() const {
    boost::json::object room;
    room["gameId"] = gameId_;
    room["gameType"] = gameType_;
    // Indexed by the value of Stage, so the names must keep the order of the enum, and a new stage
    // needs its name at the same position.
    static constexpr const char* kStages[] = {"waiting", "countdown", "playing", "status", "over"};
    room["stage"] = kStages[static_cast<int>(stage_)];
    boost::json::array seats;
    for (const auto& seat : seats_) {
        seats.push_back(boost::json::object{{"name", seat.name}, {"connected", seat.peer != 0}, {"bot", seat.bot}});
    }
    room["seats"] = std::move(seats);
    // While the room waits there are no rules, and the turn, round and cause are left out of the
    // description.
    if (rules_) {
        room["turnId"] = rules_->TurnId();
        room["roundId"] = rules_->RoundId();
        room["cause"] = CauseText(rules_->Cause());
    }
    return boost::json::serialize(room);
}

}  // namespace Korvell::DevServer::Carrom
