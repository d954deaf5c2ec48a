/*
 * Holds the full state of a two-player Carrom match and changes it only when told what happened.
 * ApplyStrike compares the reported board with coins_, credits what is newly pocketed, settles the
 * queen, then the foul, and at last decides whether the round ends or who strikes next. A finished
 * round stays finished, shown by roundWinner_, until NewRound resets the board; a finished match
 * is marked by cause_, which NewRound leaves alone.
 */
#include "devserver/carrom/CarromRules.h"

#include <algorithm>

namespace Korvell::DevServer::Carrom {

namespace {

// The client's starting spots (CarromBoardLayout's rings, seed 0): whites, blacks, queen.
constexpr float kSpots[CarromRules::kPieces][2] = {
    {0.31f, 0.0f},      {-0.155f, 0.2685f},  {-0.155f, -0.2685f}, {0.62f, 0.0f},      {0.31f, 0.5369f},
    {-0.31f, 0.5369f},  {-0.62f, 0.0f},      {-0.31f, -0.5369f},  {0.31f, -0.5369f},  {0.155f, 0.2685f},
    {-0.31f, 0.0f},     {0.155f, -0.2685f},  {0.5369f, 0.31f},    {0.0f, 0.62f},      {-0.5369f, 0.31f},
    {-0.5369f, -0.31f}, {0.0f, -0.62f},      {0.5369f, -0.31f},   {0.0f, 0.0f},
};

const char* ColourOf(int id) {
    return id < 9 ? "White" : id < 18 ? "Black" : "Red";
}

}  // namespace

const char* CauseText(CarromCause cause) {
    switch (cause) {
        case CarromCause::FullScore:
            return "FULL_SCORE";
        case CarromCause::OpponentLeft:
            return "OPPONENT_LEFT";
        case CarromCause::OpponentMissed3Turns:
            return "OPPONENT_MISSED_3_TURNS";
        case CarromCause::UserNotEntered:
            return "USER_NOT_ENTERED";
        case CarromCause::OpponentDisconnected:
            return "OPPONENT_DISCONNECTED";
        case CarromCause::None:
            break;
    }
    return "";
}

// The id indexes the table directly, so it must lie in 0 to 18.
Wire::CoinVector2 CarromRules::StartSpot(int id) {
    return {kSpots[id][0], kSpots[id][1]};
}

CarromRules::CarromRules(std::array<std::string, 2> names, bool freestyle, bool bestOfThree, Values values)
    : names_(std::move(names)), freestyle_(freestyle), bestOfThree_(bestOfThree), values_(values) {
    // Coins are added in id order, so a coin's index in coins_ equals its id. Pocket, ReturnOne
    // and the queen lookups rely on this.
    for (int id = 0; id < kPieces; ++id) {
        coins_.push_back(Wire::Coin{id, ColourOf(id), StartSpot(id), false});
    }
}

void CarromRules::NewRound() {
    for (auto& coin : coins_) {
        coin.pos = StartSpot(coin.id);
        coin.isPocketed = false;
    }
    // Only the count of won rounds survives; score, pocketed coins, message and skips start
    // afresh, so each player has three skips again.
    for (auto& player : players_) {
        const int rounds = player.roundsWon;
        player = Player{};
        player.roundsWon = rounds;
    }
    ++round_;
    ++turnId_;
    active_ = (round_ - 1) % 2;  // the rounds' first strikes alternate
    queenPendingFor_ = -1;
    roundWinner_ = -1;
}

// Both sides of the second comparison are true for seat 0 with a white id and both false for seat
// 1 with a black one. The queen belongs to neither.
bool CarromRules::IsOwn(int seat, int id) const {
    return id != kQueen && (seat == 0) == (id < 9);
}

int CarromRules::ValueOf(int id) const {
    return id == kQueen ? values_.red : id < 9 ? values_.white : values_.black;
}

void CarromRules::Pocket(int seat, int id) {
    auto& coin = coins_[static_cast<std::size_t>(id)];
    coin.isPocketed = true;
    // The player's list gets a copy, taken after the coin is marked, so later changes in coins_ do
    // not reach it.
    players_[static_cast<std::size_t>(seat)].pocketed.push_back(coin);
}

// A foul: the last of the player's own coins goes back to the centre.
void CarromRules::ReturnOne(int seat) {
    auto& player = players_[static_cast<std::size_t>(seat)];
    for (auto it = player.pocketed.rbegin(); it != player.pocketed.rend(); ++it) {
        if (it->id == kQueen) {
            continue;
        }
        auto& coin = coins_[static_cast<std::size_t>(it->id)];
        coin.isPocketed = false;
        coin.pos = {0.0f, 0.0f};
        // A reverse iterator's base() points one element further on, so stepping once before
        // taking it names the coin just found.
        player.pocketed.erase(std::next(it).base());
        // Freestyle takes off a white coin's value even when a black coin goes back. With no coin
        // to return the loop ends and the foul costs no points.
        player.score = std::max(0, player.score - (freestyle_ ? values_.white : 1));
        return;
    }
}

void CarromRules::ApplyStrike(const std::vector<Wire::Coin>& reported, bool strikerPocketed) {
    const int seat = active_;
    auto& player = players_[static_cast<std::size_t>(seat)];
    auto& other = players_[static_cast<std::size_t>(1 - seat)];
    player.turnScore = 0;
    player.turnSkipped = false;
    player.message.clear();
    std::vector<int> fresh;
    for (auto& coin : coins_) {
        // A coin already pocketed is passed over, so a report cannot put it back on the board or
        // score it twice.
        if (coin.isPocketed) {
            continue;
        }
        const auto found = std::find_if(reported.begin(), reported.end(),
                                        [&](const Wire::Coin& c) { return c.id == coin.id; });
        if (found == reported.end() || found->isPocketed) {
            fresh.push_back(coin.id);
        } else {
            coin.pos = found->pos;
        }
    }
    int own = 0;
    bool queenNow = false;
    for (int id : fresh) {
        if (freestyle_) {
            Pocket(seat, id);
            player.turnScore += ValueOf(id);
            if (id == kQueen) {
                // Freestyle needs no cover, so the queen counts as covered at once and never
                // becomes pending.
                player.queenPocketed = player.queenCovered = true;
            }
        } else if (id == kQueen) {
            queenNow = true;
            Pocket(seat, id);
            player.queenPocketed = true;
        } else if (IsOwn(seat, id)) {
            ++own;
            Pocket(seat, id);
            player.turnScore += 1;
        } else {
            Pocket(1 - seat, id);  // the opponent's coin counts for the opponent
            other.score += 1;
        }
    }
    player.score += player.turnScore;
    if (!freestyle_) {
        // Read before this strike changes it: true when this seat took the queen in an earlier
        // strike and has not covered it.
        const bool pending = queenPendingFor_ == seat;
        // One own coin and the queen in one strike give 1 from the loop and 3 here, so 4 for the
        // turn.
        if ((queenNow || pending) && own > 0) {
            player.queenCovered = true;
            player.score += 3;
            player.turnScore += 3;
            queenPendingFor_ = -1;
        } else if (queenNow) {
            queenPendingFor_ = seat;  // the next strike must cover it
        } else if (pending) {
            // The chance to cover is used up: the queen returns to the centre and leaves the
            // player's list.
            queenPendingFor_ = -1;
            player.queenPocketed = false;
            auto& queen = coins_[kQueen];
            queen.isPocketed = false;
            queen.pos = {0.0f, 0.0f};
            std::erase_if(player.pocketed, [](const Wire::Coin& c) { return c.id == kQueen; });
        }
    }
    // The foul comes before the round check, so a ninth own coin that goes back here does not win
    // the round.
    if (strikerPocketed) {
        player.message = "Foul: the striker was pocketed";
        ReturnOne(seat);
    }
    if (freestyle_) {
        // The striker is checked first and so wins if both seats meet the condition.
        for (int s : {seat, 1 - seat}) {
            if (players_[static_cast<std::size_t>(s)].score >= values_.target) {
                return EndRound(s);
            }
        }
    } else {
        for (int s : {seat, 1 - seat}) {
            // TargetsFor offers the queen once the own coins are gone, so a list holding just the
            // queen also means that all nine are pocketed.
            if (TargetsFor(s).empty() || (TargetsFor(s).size() == 1 && TargetsFor(s)[0] == kQueen)) {
                return EndRound(s);
            }
        }
    }
    const bool again = !strikerPocketed && (own > 0 || queenNow || (freestyle_ && !fresh.empty()));
    // A repeated strike gets a new turn id too, though the seat stays the same.
    ++turnId_;
    if (!again) {
        active_ = 1 - active_;
    }
}

void CarromRules::SkipTurn() {
    auto& player = players_[static_cast<std::size_t>(active_)];
    player.turnSkipped = true;
    player.turnScore = 0;
    player.message = "Turn skipped";
    // The count goes 3, 2, 1, 0, so the third skip in a round loses the match. A strike in between
    // does not restore it.
    if (--player.remainingSkips <= 0) {
        return Forfeit(active_, CarromCause::OpponentMissed3Turns);
    }
    PassTurn();
}

void CarromRules::PassTurn() {
    active_ = 1 - active_;
    ++turnId_;
}

void CarromRules::EndRound(int winner) {
    roundWinner_ = winner;
    auto& player = players_[static_cast<std::size_t>(winner)];
    ++player.roundsWon;
    // In best of three a first win leaves cause_ at None, so the round is over but the match is
    // not.
    if (!bestOfThree_ || player.roundsWon >= 2) {
        cause_ = CarromCause::FullScore;
        winner_ = winner;
    }
}

void CarromRules::Forfeit(int seat, CarromCause cause) {
    // The first ending stands; a later forfeit changes neither cause nor winner.
    if (MatchOver()) {
        return;
    }
    cause_ = cause;
    winner_ = 1 - seat;
    players_[static_cast<std::size_t>(seat)].message = CauseText(cause);
}

void CarromRules::NobodyEntered() {
    cause_ = CarromCause::UserNotEntered;
    winner_ = -1;
}

std::vector<Wire::Score> CarromRules::Scores() const {
    std::vector<Wire::Score> scores;
    for (int s = 0; s < 2; ++s) {
        const auto& p = players_[static_cast<std::size_t>(s)];
        scores.push_back(Wire::Score{names_[static_cast<std::size_t>(s)], p.queenPocketed, p.queenCovered, p.score,
                                     p.turnScore, p.turnSkipped, p.remainingSkips, p.message, p.roundsWon,
                                     p.pocketed});
    }
    return scores;
}

std::vector<int> CarromRules::TargetsFor(int seat) const {
    std::vector<int> ids;
    for (const auto& coin : coins_) {
        if (!coin.isPocketed && (freestyle_ || IsOwn(seat, coin.id))) {
            ids.push_back(coin.id);
        }
    }
    // In classic play the queen becomes the target once the own coins are gone. In freestyle an
    // empty list means the queen is pocketed as well, so nothing is added.
    if (ids.empty() && !coins_[kQueen].isPocketed) {
        ids.push_back(kQueen);
    }
    return ids;
}

}  // namespace Korvell::DevServer::Carrom
