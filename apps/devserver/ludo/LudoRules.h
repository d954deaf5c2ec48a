#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/ludo/LudoBoard.h"
#include "devserver/ludo/LudoRulesConfig.h"

namespace Korvell::DevServer::Ludo {

// Why a match ended; the wire texts are CauseName's.
enum class EndCause {
    None,
    FullScore,
    OpponentLeft,
    OpponentMissedTurns,
    UserNotEntered,
    OpponentDisconnected,
    GameTimeOver,
    TakeSeatFail,
};
std::string_view CauseName(EndCause cause);

struct PawnState {
    int id = 0;
    int progress = 0;  // LudoBoard progress: -1 yard, 0..55 path, 56 goal
    int score = 0;
};

struct PlayerState {
    std::string name;
    int seat = 0;
    int colour = 0;  // 0 blue, 1 red, 2 green, 3 yellow
    std::array<PawnState, LudoBoard::kPawnsPerColour> pawns{};
    int score = 0;
    int remainingSkips = 0;
    int turnsSkipped = 0;
    // Marks of the last turn (cleared when the next turn acts).
    bool turnSkipped = false;
    int turnScore = 0;
    int scoreMultiplier = 1;
    std::string message;
    bool left = false;          // left, disconnected for good or disqualified
    bool disqualified = false;  // left by running out of lives
    int finishRank = 0;         // classic: the rank earned by bringing the pawns home
    int rank = 0;               // set when the match ends
    bool winner = false;        // set when the match ends
    int pawnsHome = 0;
    int leftOrder = 0;  // 1 for the first player to leave, 2 for the next ...
};

enum class Phase { NotStarted, AwaitRoll, AwaitMove, AwaitAdvance, Over };

struct RollResult {
    std::string error;  // empty when the roll was accepted
    int value = 0;
    std::vector<int> movablePawns;  // pawn ids, ascending
    bool threeSixes = false;        // the third six in a row forfeits the turn
};

struct CapturedPawn {
    int seat = 0;
    int pawnId = 0;
    int fromProgress = 0;
    int lostScore = 0;
};

struct MoveResult {
    std::string error;
    int seat = 0;
    int pawnId = 0;
    int fromProgress = 0;
    int toProgress = 0;
    std::vector<CapturedPawn> captured;
    bool reachedGoal = false;
    bool playerFinished = false;  // classic: this move brought the required pawns home
};

struct SkipResult {
    std::string error;
    bool disqualified = false;
};

// The Ludo rules as a pure state machine: no clocks, no sockets, no randomness
// (the caller supplies every dice value). Seats are numbered in turn order; a
// 2-player table plays blue against green, a 4-player table blue, red, green, yellow.
//
// A turn: NextTurn → AwaitRoll → Roll → AwaitMove (movable pawns) → Move →
// AwaitAdvance → NextTurn. A roll without movable pawns and a skipped turn go
// straight to AwaitAdvance. Not thread-safe; one room owns one instance.
class LudoRules {
  public:
    LudoRules(const LudoRulesConfig& config, std::vector<std::string> playerNames);

    const LudoRulesConfig& Config() const { return config_; }
    const std::vector<PlayerState>& Players() const { return players_; }
    const PlayerState& Player(int seat) const { return players_.at(static_cast<std::size_t>(seat)); }
    int SeatOf(std::string_view name) const;  // -1 when not seated (name compared ignoring case)
    int ActiveSeat() const { return activeSeat_; }
    int TurnId() const { return turnId_; }
    Phase GetPhase() const { return phase_; }
    bool IsOver() const { return phase_ == Phase::Over; }
    EndCause Cause() const { return cause_; }
    int LastRoll() const { return lastRoll_; }
    const std::vector<int>& MovablePawns() const { return movable_; }

    // Colour of each seat for a table of this size.
    static std::vector<int> SeatColours(int players);

    // Gives the turn to the next player (or the same one after an extra turn) and
    // increments the turn id. The first call starts the match with seat 0.
    void NextTurn();

    RollResult Roll(int seat, int value);
    MoveResult Move(int seat, int pawnId);
    // The active player's turn time ran out: a life is lost; none left disqualifies.
    SkipResult SkipTurn(int seat);
    // A player leaves the match for good; ends it when fewer than two remain.
    void Leave(int seat, EndCause cause);
    // The match clock ran out (speed): the scores decide.
    void TimeOver();
    // Ends the match at once for a reason outside the board (e.g. a seat not taken).
    void Finish(EndCause cause);

    // Puts a pawn at a progress (-1..56) and rescores its player: sets up positions
    // for tests and scripted scenarios. Ignored for unknown seats or pawns.
    void SetPawnProgress(int seat, int pawnId, int progress);

    // Pawns of other colours that stand on this ring cell.
    std::vector<CapturedPawn> PawnsOnCell(int cellIndex, int exceptSeat) const;

  private:
    bool CanMove(const PawnState& pawn, int value) const;
    int ProgressAfter(const PawnState& pawn, int value) const;
    int PawnScore(int progress) const;
    void Rescore(PlayerState& player);
    void ClearTurnMarks();
    bool InPlay(const PlayerState& player) const { return !player.left && player.finishRank == 0; }
    int PlayersInPlay() const;
    void CheckRemaining(EndCause cause);
    void End(EndCause cause);
    void Rank();

    LudoRulesConfig config_;
    std::vector<PlayerState> players_;
    int activeSeat_ = -1;
    int turnId_ = 0;
    Phase phase_ = Phase::NotStarted;
    EndCause cause_ = EndCause::None;
    int lastRoll_ = 0;
    int sixesInRow_ = 0;
    bool extraTurn_ = false;
    bool marksFresh_ = false;  // the per-turn marks still show the previous turn
    std::vector<int> movable_;
    int leftCount_ = 0;
    int finishedCount_ = 0;
};

}  // namespace Korvell::DevServer::Ludo
