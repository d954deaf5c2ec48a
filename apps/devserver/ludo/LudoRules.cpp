/*
 * Holds the state of one Ludo game and decides what a roll, move, skip or departure does to it.
 * NextTurn opens a turn for a roll, Roll leads to a move or straight to the advance, Move leads to
 * the advance, and the caller then calls NextTurn again. A roll, move or skip in the wrong phase
 * or from the wrong seat returns an error and changes nothing. Scores are recomputed from pawn
 * progress, and players are ranked once, when the game ends.
 */
#include "devserver/ludo/LudoRules.h"
#include "common/extensions/StringExtensions.h"

#include <algorithm>
#include <cctype>

namespace Korvell::DevServer::Ludo {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return Common::StringExtensions::IsEqualsIgnoreCase(a, b);
}

int TotalProgress(const PlayerState& player) {
    int total = 0;
    for (const auto& pawn : player.pawns) total += std::max(pawn.progress, 0);
    return total;
}

}  // namespace

std::string_view CauseName(EndCause cause) {
    switch (cause) {
        case EndCause::FullScore:
            return "FULL_SCORE";
        case EndCause::OpponentLeft:
            return "OPPONENT_LEFT";
        case EndCause::OpponentMissedTurns:
            return "OPPONENT_MISSED_3_TURNS";
        case EndCause::UserNotEntered:
            return "USER_NOT_ENTERED";
        case EndCause::OpponentDisconnected:
            return "OPPONENT_DISCONNECTED";
        case EndCause::GameTimeOver:
            return "GAME_TIME_OVER";
        case EndCause::TakeSeatFail:
            return "TAKE_SEAT_FAIL";
        case EndCause::None:
            break;
    }
    return "";
}

// Any count other than 4 gives a two-player table with colours 0 and 2, so seat 1 plays colour 2:
// seat and colour are not interchangeable.
std::vector<int> LudoRules::SeatColours(int players) {
    if (players == 4)
        return {0, 1, 2, 3};
    return {0, 2};
}

LudoRules::LudoRules(const LudoRulesConfig& config, std::vector<std::string> playerNames) : config_(config) {
    const std::vector<int> colours = SeatColours(config_.players);
    const std::size_t seats = std::min(playerNames.size(), colours.size());
    for (std::size_t seat = 0; seat < seats; ++seat) {
        PlayerState player;
        player.name = std::move(playerNames[seat]);
        player.seat = static_cast<int>(seat);
        player.colour = colours[seat];
        player.remainingSkips = config_.totalLives;
        for (int id = 0; id < LudoBoard::kPawnsPerColour; ++id) {
            auto& pawn = player.pawns[static_cast<std::size_t>(id)];
            pawn.id = id;
            // The lowest ids start in the yard: with noOfPawnsInBase at 3, pawns 0 to 2 wait there
            // and pawn 3 starts on progress 0.
            pawn.progress = id < config_.noOfPawnsInBase ? LudoBoard::kYardProgress : 0;
        }
        players_.push_back(std::move(player));
    }
    for (auto& player : players_) Rescore(player);
}

int LudoRules::SeatOf(std::string_view name) const {
    for (const auto& player : players_)
        if (EqualsIgnoreCase(player.name, name))
            return player.seat;
    return -1;
}

int LudoRules::PlayersInPlay() const {
    return static_cast<int>(
        std::count_if(players_.begin(), players_.end(), [this](const PlayerState& p) { return InPlay(p); }));
}

// Wipes the last turn's marks once, at the first accepted roll or skip of a new turn; until then
// they stay readable after NextTurn. The message of a player who left is kept through later turns.
void LudoRules::ClearTurnMarks() {
    if (!marksFresh_)
        return;
    for (auto& player : players_) {
        player.turnSkipped = false;
        player.turnScore = 0;
        player.scoreMultiplier = 1;
        if (!player.left)
            player.message.clear();
    }
    marksFresh_ = false;
}

void LudoRules::NextTurn() {
    if (phase_ == Phase::Over || players_.empty())
        return;
    const int count = static_cast<int>(players_.size());
    int next = activeSeat_;
    if (activeSeat_ < 0) {
        next = 0;
        while (next < count && !InPlay(players_[static_cast<std::size_t>(next)])) ++next;
    } else if (!(extraTurn_ && InPlay(players_[static_cast<std::size_t>(activeSeat_)]))) {
        // Tries the seats after the active one and wraps round, ending with the active seat
        // itself. With 4 seats and seat 3 active the order is 0, 1, 2, 3.
        for (int step = 1; step <= count; ++step) {
            const int candidate = (activeSeat_ + step) % count;
            if (InPlay(players_[static_cast<std::size_t>(candidate)])) {
                next = candidate;
                break;
            }
        }
    }
    // The run of sixes carries over only while the same seat keeps the turn, which is how it can
    // build up across extra turns.
    if (next != activeSeat_)
        sixesInRow_ = 0;
    activeSeat_ = next;
    extraTurn_ = false;
    movable_.clear();
    lastRoll_ = 0;
    ++turnId_;
    phase_ = Phase::AwaitRoll;
    marksFresh_ = true;
}

bool LudoRules::CanMove(const PawnState& pawn, int value) const {
    if (pawn.progress == LudoBoard::kYardProgress)
        return value == config_.diceNumberToRoll;
    if (pawn.progress >= LudoBoard::kGoalProgress)
        return false;
    // The goal needs an exact roll: a pawn 3 short of it can move on a 3 but not on a 4.
    return pawn.progress + value <= LudoBoard::kGoalProgress;
}

int LudoRules::ProgressAfter(const PawnState& pawn, int value) const {
    // Leaving the yard uses up the whole roll, so the pawn lands on 0. CanMove must have accepted
    // the value first, since nothing here stops an overshoot.
    if (pawn.progress == LudoBoard::kYardProgress)
        return 0;
    return pawn.progress + value;
}

int LudoRules::PawnScore(int progress) const {
    if (progress <= 0)
        return 0;
    const int base = progress * config_.pointsForTile;
    // Only a speed game multiplies, and only at the goal: with pointsForTile 1 and goalMultiplier
    // 2, a pawn on 10 scores 10, while one at the goal scores twice its progress.
    if (progress >= LudoBoard::kGoalProgress && config_.variant == LudoVariant::Speed)
        return base * std::max(config_.goalMultiplier, 1);
    return base;
}

void LudoRules::Rescore(PlayerState& player) {
    player.score = 0;
    player.pawnsHome = 0;
    for (auto& pawn : player.pawns) {
        pawn.score = PawnScore(pawn.progress);
        player.score += pawn.score;
        if (pawn.progress >= LudoBoard::kGoalProgress)
            ++player.pawnsHome;
    }
}

RollResult LudoRules::Roll(int seat, int value) {
    RollResult result;
    result.value = value;
    if (phase_ != Phase::AwaitRoll || seat != activeSeat_) {
        result.error = "not this player's roll";
        return result;
    }
    if (value < 1 || value > 6) {
        result.error = "dice value out of range";
        return result;
    }
    ClearTurnMarks();
    lastRoll_ = value;
    sixesInRow_ = value == 6 ? sixesInRow_ + 1 : 0;
    // The third six in a row ends the turn before any pawn becomes movable, and with extraTurn_
    // false the turn passes on even where sixes earn another.
    if (sixesInRow_ >= 3) {
        result.threeSixes = true;
        sixesInRow_ = 0;
        extraTurn_ = false;
        phase_ = Phase::AwaitAdvance;
        return result;
    }
    extraTurn_ = value == 6 && config_.extraTurnOnSix;
    // movable_ is still empty from NextTurn. If no pawn fits the value the move phase is skipped,
    // though a six can still earn the extra turn.
    for (const auto& pawn : players_[static_cast<std::size_t>(seat)].pawns)
        if (CanMove(pawn, value))
            movable_.push_back(pawn.id);
    result.movablePawns = movable_;
    phase_ = movable_.empty() ? Phase::AwaitAdvance : Phase::AwaitMove;
    return result;
}

std::vector<CapturedPawn> LudoRules::PawnsOnCell(int cellIndex, int exceptSeat) const {
    std::vector<CapturedPawn> found;
    for (const auto& player : players_) {
        if (player.seat == exceptSeat || player.left || player.finishRank != 0)
            continue;
        // Progress is counted per colour, so pawns of different colours are compared by their
        // shared cell index; pawns off the ring cannot match.
        for (const auto& pawn : player.pawns)
            if (LudoBoard::IsOnRing(pawn.progress) &&
                LudoBoard::CellIndex(player.colour, pawn.progress) == cellIndex)
                found.push_back({player.seat, pawn.id, pawn.progress, pawn.score});
    }
    return found;
}

MoveResult LudoRules::Move(int seat, int pawnId) {
    MoveResult result;
    result.seat = seat;
    result.pawnId = pawnId;
    if (phase_ != Phase::AwaitMove || seat != activeSeat_) {
        result.error = "not this player's move";
        return result;
    }
    if (std::find(movable_.begin(), movable_.end(), pawnId) == movable_.end()) {
        result.error = "pawn cannot move";
        return result;
    }
    auto& player = players_[static_cast<std::size_t>(seat)];
    auto& pawn = player.pawns[static_cast<std::size_t>(pawnId)];
    const int scoreBefore = player.score;
    result.fromProgress = pawn.progress;
    result.toProgress = ProgressAfter(pawn, lastRoll_);
    pawn.progress = result.toProgress;
    movable_.clear();

    if (LudoBoard::IsOnRing(pawn.progress)) {
        const int cell = LudoBoard::CellIndex(player.colour, pawn.progress);
        if (!LudoBoard::IsSafeCell(cell)) {
            // The list is taken before any victim is moved, so it keeps the progress and score
            // each had when hit. Every opposing pawn on the cell is captured, not just one.
            result.captured = PawnsOnCell(cell, seat);
            for (const auto& victim : result.captured) {
                auto& owner = players_[static_cast<std::size_t>(victim.seat)];
                const int before = owner.score;
                owner.pawns[static_cast<std::size_t>(victim.pawnId)].progress =
                    config_.variant == LudoVariant::Classic ? LudoBoard::kYardProgress : 0;
                Rescore(owner);
                owner.turnScore += owner.score - before;
            }
        }
    }
    Rescore(player);
    player.turnScore += player.score - scoreBefore;
    result.reachedGoal = pawn.progress == LudoBoard::kGoalProgress;
    if (result.reachedGoal && config_.variant == LudoVariant::Speed)
        player.scoreMultiplier = std::max(config_.goalMultiplier, 1);
    if ((result.reachedGoal && config_.extraTurnOnGoal) ||
        (!result.captured.empty() && config_.extraTurnOnCapture))
        extraTurn_ = true;
    // Set before the win check, because End must be able to replace it with Over.
    phase_ = Phase::AwaitAdvance;

    // A speed game ends with the first player to bring enough pawns home. A classic game gives
    // that player the next finish rank and goes on until the winners' places are filled or at most
    // one player is in play.
    if (player.pawnsHome >= std::min(config_.pawnsRequiredToWin, LudoBoard::kPawnsPerColour)) {
        if (config_.variant == LudoVariant::Speed) {
            End(EndCause::FullScore);
        } else {
            result.playerFinished = true;
            player.finishRank = ++finishedCount_;
            extraTurn_ = false;
            if (finishedCount_ >= config_.winners || PlayersInPlay() <= 1)
                End(EndCause::FullScore);
        }
    }
    return result;
}

// Places a pawn directly and rescores its owner, with no capture, turn or win handling.
// Out-of-range arguments are silently ignored.
void LudoRules::SetPawnProgress(int seat, int pawnId, int progress) {
    if (seat < 0 || seat >= static_cast<int>(players_.size()) || pawnId < 0 ||
        pawnId >= LudoBoard::kPawnsPerColour || progress < LudoBoard::kYardProgress ||
        progress > LudoBoard::kGoalProgress)
        return;
    auto& player = players_[static_cast<std::size_t>(seat)];
    player.pawns[static_cast<std::size_t>(pawnId)].progress = progress;
    Rescore(player);
}

SkipResult LudoRules::SkipTurn(int seat) {
    SkipResult result;
    if ((phase_ != Phase::AwaitRoll && phase_ != Phase::AwaitMove) || seat != activeSeat_) {
        result.error = "not this player's turn";
        return result;
    }
    ClearTurnMarks();
    auto& player = players_[static_cast<std::size_t>(seat)];
    player.turnSkipped = true;
    // With 3 lives the first two skips leave 2 and 1, and the third reaches 0 and puts the player
    // out.
    player.remainingSkips = std::max(player.remainingSkips - 1, 0);
    ++player.turnsSkipped;
    movable_.clear();
    extraTurn_ = false;
    phase_ = Phase::AwaitAdvance;
    if (player.remainingSkips == 0) {
        result.disqualified = true;
        player.disqualified = true;
        player.message =
            "You missed " + std::to_string(player.turnsSkipped) + " turns and are out of the game.";
        Leave(seat, EndCause::OpponentMissedTurns);
    } else {
        player.message = "You missed a turn. " + std::to_string(player.remainingSkips) + " left.";
    }
    return result;
}

// Leaving twice, or after the end, does nothing, so leftOrder keeps the first departure. The cause
// is recorded only if this departure ends the game.
void LudoRules::Leave(int seat, EndCause cause) {
    if (phase_ == Phase::Over || seat < 0 || seat >= static_cast<int>(players_.size()))
        return;
    auto& player = players_[static_cast<std::size_t>(seat)];
    if (player.left)
        return;
    player.left = true;
    player.leftOrder = ++leftCount_;
    // When the active player goes, the turn is closed so that NextTurn can pass it on; another
    // player's turn is left untouched.
    if (seat == activeSeat_ && phase_ != Phase::NotStarted) {
        movable_.clear();
        extraTurn_ = false;
        phase_ = Phase::AwaitAdvance;
    }
    CheckRemaining(cause);
}

void LudoRules::CheckRemaining(EndCause cause) {
    if (PlayersInPlay() <= 1)
        End(cause);
}

void LudoRules::TimeOver() {
    End(EndCause::GameTimeOver);
}

void LudoRules::Finish(EndCause cause) {
    End(cause);
}

// The first cause wins: later calls return early and leave the cause and ranks as they were.
void LudoRules::End(EndCause cause) {
    if (phase_ == Phase::Over)
        return;
    cause_ = cause;
    phase_ = Phase::Over;
    movable_.clear();
    Rank();
}

// Sorts pointers, because players_ must stay in seat order: the other methods index it by seat.
// The stable sort breaks full ties by seat, so equal players still get different ranks.
void LudoRules::Rank() {
    std::vector<PlayerState*> order;
    for (auto& player : players_) order.push_back(&player);
    const bool classic = config_.variant == LudoVariant::Classic;
    std::stable_sort(order.begin(), order.end(), [classic](const PlayerState* a, const PlayerState* b) {
        // Players still at the table before those who left; the last to leave ranks highest.
        if (a->left != b->left)
            return !a->left;
        if (a->left)
            return a->leftOrder > b->leftOrder;
        const bool aFinished = a->finishRank != 0, bFinished = b->finishRank != 0;
        if (aFinished != bFinished)
            return aFinished;
        if (aFinished)
            return a->finishRank < b->finishRank;
        if (classic) {
            if (a->pawnsHome != b->pawnsHome)
                return a->pawnsHome > b->pawnsHome;
            return TotalProgress(*a) > TotalProgress(*b);
        }
        if (a->score != b->score)
            return a->score > b->score;
        return a->pawnsHome > b->pawnsHome;
    });
    int rank = 0;
    for (auto* player : order) {
        player->rank = ++rank;
        // A player who left can hold a rank within the winners' range and still not win: with 2
        // winners and 2 players, one of them gone, rank 2 is no win.
        player->winner = !player->left && rank <= config_.winners;
    }
}

}  // namespace Korvell::DevServer::Ludo
