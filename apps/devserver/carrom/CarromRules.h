#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/carrom/protocol/Coin.h"
#include "games/carrom/protocol/Score.h"

namespace Korvell::DevServer::Carrom {

namespace Wire = Korvell::Games::Carrom;

// How a Carrom match ended (the result's cause texts).
enum class CarromCause { None, FullScore, OpponentLeft, OpponentMissed3Turns, UserNotEntered, OpponentDisconnected };
const char* CauseText(CarromCause cause);

// What each colour is worth in freestyle, and the target that wins.
struct CarromValues {
    int white = 10;
    int black = 20;
    int red = 50;
    int target = 120;
};

// The server's Carrom rules: a pure state machine over the board's 19 pieces (ids 0–8
// white, 9–17 black, 18 the queen, as the client numbers them) and two players, seat 0
// playing white. No clock, no socket, no randomness: the settled layouts come from the
// devices' reports. Classic: a player scores 1 for each own coin and 3 for the queen once
// covered (an own coin in the same or the next strike, else the queen goes back to the
// centre); pocketing the striker is a foul that returns one of the player's coins; a
// player who pockets an own coin (or the queen) without a foul strikes again; all nine
// own coins pocketed wins the round. Freestyle: every colour scores its value for the
// striker (the queen needs no cover), a foul costs one white coin's value, the target
// wins. Best of three: rounds until one player has won two. Three skipped turns lose.
class CarromRules {
  public:
    using Values = CarromValues;
    static constexpr int kPieces = 19;
    static constexpr int kQueen = 18;
    static constexpr int kSkips = 3;

    CarromRules(std::array<std::string, 2> names, bool freestyle, bool bestOfThree, Values values = CarromValues{});

    // A fresh board for the next round (every piece back at its starting spot).
    void NewRound();

    // The settled board after the active player's strike: `coins` as the device reported
    // them (the 18 coins and the queen; a piece missing from the list counts as
    // pocketed), and whether the striker went into a pocket.
    void ApplyStrike(const std::vector<Wire::Coin>& coins, bool strikerPocketed);
    // The active player let the turn run out.
    void SkipTurn();
    // A player left or did not come back: the other wins the match.
    void Forfeit(int seat, CarromCause cause);
    // Nobody entered: the match ends without a winner.
    void NobodyEntered();

    int ActiveSeat() const { return active_; }
    int TurnId() const { return turnId_; }
    int RoundId() const { return round_; }
    int MaxRounds() const { return bestOfThree_ ? 3 : 1; }
    bool RoundOver() const { return roundWinner_ >= 0; }
    int RoundWinner() const { return roundWinner_; }
    bool MatchOver() const { return cause_ != CarromCause::None; }
    CarromCause Cause() const { return cause_; }
    int Winner() const { return winner_; }
    const std::string& Name(int seat) const { return names_[static_cast<std::size_t>(seat)]; }
    const Values& CoinValues() const { return values_; }
    bool Freestyle() const { return freestyle_; }

    // The board as the wire carries it (every piece, pocketed ones marked) and the two
    // players' score lines (turnScore and message of the last strike).
    const std::vector<Wire::Coin>& Coins() const { return coins_; }
    std::vector<Wire::Score> Scores() const;
    // Piece ids still on the board of the colour the seat plays (freestyle: any colour).
    std::vector<int> TargetsFor(int seat) const;

    // The starting spot of a piece (world units, before the board's rotation).
    static Wire::CoinVector2 StartSpot(int id);

  private:
    struct Player {
        int score = 0;
        bool queenPocketed = false;
        bool queenCovered = false;
        bool turnSkipped = false;
        int remainingSkips = kSkips;
        int roundsWon = 0;
        int turnScore = 0;
        std::string message;
        std::vector<Wire::Coin> pocketed;
    };

    bool IsOwn(int seat, int id) const;
    int ValueOf(int id) const;
    void Pocket(int seat, int id);
    void ReturnOne(int seat);
    void PassTurn();
    void EndRound(int winner);

    std::array<std::string, 2> names_;
    const bool freestyle_;
    const bool bestOfThree_;
    const Values values_;
    std::array<Player, 2> players_;
    std::vector<Wire::Coin> coins_;
    int active_ = 0;
    int turnId_ = 1;
    int round_ = 1;
    int queenPendingFor_ = -1;  // the seat whose queen waits for its cover
    int roundWinner_ = -1;
    int winner_ = -1;
    CarromCause cause_ = CarromCause::None;
};

}  // namespace Korvell::DevServer::Carrom
