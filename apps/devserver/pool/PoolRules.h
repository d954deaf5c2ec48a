#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/pool/protocol/Ball.h"
#include "games/pool/protocol/JsonVector3.h"
#include "games/pool/protocol/Score.h"

namespace Korvell::DevServer::Pool {

namespace Wire = Korvell::Games::Pool;

enum class PoolVariant { EightBall, NineBall };
enum class Group { Open, Solid, Stripe };

// What one shot did, as a device's "submitTurn" reports it.
struct ShotReport {
    std::vector<Wire::Ball> balls;  // every object ball, pocketed or not
    Wire::Ball cueBall;
    std::optional<int> firstHitBallId;  // none: the cue ball touched no ball
    bool isRailHitFirst = false;
    std::optional<Wire::JsonVector3> ball9SpawnPos;  // a free place to re-spot the nine
    Wire::JsonVector3 spawnPos;                      // a free place for a cue ball in hand
};

// Why a match ended (texts of the wire's game-over causes).
enum class EndCause { None, FullScore, Ball8Pocketed, OpponentLeft, OpponentMissed3Turns, UserNotEntered, OpponentDisconnected };
std::string_view CauseName(EndCause cause);

// The server's decision after a shot or a skipped turn.
struct ShotOutcome {
    bool foul = false;
    bool keepsTurn = false;
    std::string reason;  // the foul or the ending, for the players' message and the log
};

// The rules of an eight-ball or nine-ball match between two players, as a pure state
// machine: it never sees physics, only the reports, and keeps who plays, the groups,
// the balls off the table, the ball in hand, the called pocket and the end.
class PoolRules {
  public:
    static constexpr int kSkipsAllowed = 3;
    static constexpr int kGroupSize = 7;

    // `shortRack` N (1..7; 0, the default, is the full rack) shortens a match for tests:
    // in eight-ball a player is on the eight once N balls of the group are down, in
    // nine-ball the nine is the ball to hit first once N other balls are down.
    PoolRules(PoolVariant variant, std::vector<std::string> players, int shortRack = 0);

    PoolVariant Variant() const { return variant_; }
    int Active() const { return active_; }
    const std::string& ActiveName() const { return players_[static_cast<std::size_t>(active_)].name; }
    int TurnId() const { return turnId_; }
    bool BreakingTurn() const { return breaking_; }
    bool CueBallInHand() const { return ballInHand_; }
    // Nine-ball: the lowest-numbered ball still on the table (0 when none is left);
    // eight-ball: 0.
    int LowestNumberedBall() const;
    // The ids the active player may legally hit first (eight-ball: its group, any but
    // the eight while the table is open, the eight once on it; nine-ball: the lowest).
    std::vector<int> LegalTargets() const;
    bool OnEight(int seat) const;
    Group GroupOf(int seat) const { return players_[static_cast<std::size_t>(seat)].group; }
    std::optional<int> CalledPocket() const { return calledPocket_; }
    bool Over() const { return cause_ != EndCause::None; }
    EndCause Cause() const { return cause_; }
    int Winner() const { return winner_; }  // -1 until the end
    bool OnTable(int id) const;
    // Every pocketed ball of the match, in the order it left the table, with its
    // 1-based rack slot.
    const std::vector<Wire::Ball>& Rack() const { return rack_; }

    // The active player calls the pocket for the eight: only while on the eight.
    bool CallPocket(int pocketId);
    // Applies the active player's shot; the report's pocketed balls leave the table
    // (a nine pocketed on a foul is re-spotted). Returns the decision and moves the turn.
    ShotOutcome ApplyShot(const ShotReport& report);
    // The active player let the clock run out: a foul, and a skip used up.
    ShotOutcome SkipTurn();
    // A player left or did not come back: the other one wins.
    void Forfeit(int seat, EndCause cause);
    // Nobody played: the match ends without a winner.
    void Abandon();

    // The wire's standing of every player.
    std::vector<Wire::Score> Scores() const;

    // Whether a ball the report left in play lies off the bed (driven over a rail, or
    // fallen below the cloth): the cue ball counts as a scratch, an object ball as down.
    // The bed is the devices' table: 16 × 8 around the origin, the cloth at y −0.44.
    static bool OffTheBed(const Wire::Ball& ball);

  private:
    struct Player {
        std::string name;
        Group group = Group::Open;
        std::vector<Wire::Ball> pocketed;
        int remainingSkips = kSkipsAllowed;
        bool turnSkipped = false;
        bool ball8Pocketed = false;
        std::string message;
    };

    static bool IsSolid(int id) { return id >= 1 && id <= 7; }
    static bool IsStripe(int id) { return id >= 9 && id <= 15; }
    bool InGroup(int id, Group group) const;
    int GroupLeft(Group group) const;
    void NextTurn(bool keep, bool foul);
    void Finish(int winner, EndCause cause);
    void TakeOff(int seat, const Wire::Ball& ball);

    PoolVariant variant_;
    int shortRack_;
    std::vector<Player> players_;
    std::vector<int> onTable_;  // object balls still in play
    std::vector<Wire::Ball> rack_;
    int active_ = 0;
    int turnId_ = 1;
    bool breaking_ = true;
    bool ballInHand_ = true;  // the breaker places the cue ball in the break area
    std::optional<int> calledPocket_;
    EndCause cause_ = EndCause::None;
    int winner_ = -1;
};

}  // namespace Korvell::DevServer::Pool
