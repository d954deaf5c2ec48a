/*
 * Keeps the score of one two-player match and judges each reported shot, without simulating
 * anything. ApplyShot and SkipTurn act for the player in active_; they either end the match
 * through Finish or hand over to NextTurn, which sets up the following turn. onTable_ holds the
 * object balls still in play, and legal targets, group counts and being on the eight are all
 * derived from it. A pocket call has to come before the shot it belongs to, since NextTurn clears
 * it. Once the match is over, shots, skips and calls change nothing.
 */
#include "devserver/pool/PoolRules.h"

#include <algorithm>
#include <cmath>

namespace Korvell::DevServer::Pool {

std::string_view CauseName(EndCause cause) {
    switch (cause) {
        case EndCause::None:
            return "";
        case EndCause::FullScore:
            return "FULL_SCORE";
        case EndCause::Ball8Pocketed:
            return "BALL8_POCKETED";
        case EndCause::OpponentLeft:
            return "OPPONENT_LEFT";
        case EndCause::OpponentMissed3Turns:
            return "OPPONENT_MISSED_3_TURNS";
        case EndCause::UserNotEntered:
            return "USER_NOT_ENTERED";
        case EndCause::OpponentDisconnected:
            return "OPPONENT_DISCONNECTED";
    }
    return "";
}

// The order of `players` gives the seat numbers, and the other seat is found as 1 - seat, so
// exactly two names are needed. A shortRack of 0 or less means the full group. The cue ball is
// never in onTable_.
PoolRules::PoolRules(PoolVariant variant, std::vector<std::string> players, int shortRack)
    : variant_(variant), shortRack_(shortRack > 0 ? std::min(shortRack, kGroupSize) : kGroupSize) {
    for (auto& name : players) {
        Player player;
        player.name = std::move(name);
        players_.push_back(std::move(player));
    }
    const int last = variant_ == PoolVariant::NineBall ? 9 : 15;
    for (int id = 1; id <= last; ++id) onTable_.push_back(id);
}

// True for a ball that left the table without being pocketed: its centre is more than one radius
// past a half dimension (|x| over 8.325 or |z| over 4.325) or it lies below the cloth height. A
// pocketed ball gives false, so callers test isPocketed separately.
bool PoolRules::OffTheBed(const Wire::Ball& ball) {
    constexpr float kHalfLength = 8.0f, kHalfWidth = 4.0f, kCloth = -0.44f, kRadius = 0.325f;
    return !ball.isPocketed && (std::abs(ball.pos.x) > kHalfLength + kRadius ||
                                std::abs(ball.pos.z) > kHalfWidth + kRadius || ball.pos.y < kCloth);
}

bool PoolRules::OnTable(int id) const {
    return std::find(onTable_.begin(), onTable_.end(), id) != onTable_.end();
}

// Returns 0 when there is no ball to aim at or the game is eight-ball. With a shortened rack the
// nine comes up early: at shortRack_ 3 with 1, 2 and 5 down, five of the other eight remain,
// othersDown is 3 and the answer is 9 instead of 3.
int PoolRules::LowestNumberedBall() const {
    if (variant_ != PoolVariant::NineBall || onTable_.empty())
        return 0;
    const int lowest = *std::min_element(onTable_.begin(), onTable_.end());
    const int othersDown = 8 - static_cast<int>(std::count_if(onTable_.begin(), onTable_.end(), [](int id) { return id != 9; }));
    return shortRack_ < kGroupSize && othersDown >= shortRack_ && OnTable(9) ? 9 : lowest;
}

bool PoolRules::InGroup(int id, Group group) const {
    return (group == Group::Solid && IsSolid(id)) || (group == Group::Stripe && IsStripe(id));
}

int PoolRules::GroupLeft(Group group) const {
    return static_cast<int>(std::count_if(onTable_.begin(), onTable_.end(), [&](int id) { return InGroup(id, group); }));
}

// Counts how many of the seat's group are down. With the full rack that means none left; with
// shortRack_ 3, four left is enough (7 - 4 = 3). A player without a group is never on the eight.
bool PoolRules::OnEight(int seat) const {
    if (variant_ != PoolVariant::EightBall)
        return false;
    const Group group = players_[static_cast<std::size_t>(seat)].group;
    return group != Group::Open && kGroupSize - GroupLeft(group) >= shortRack_;
}

// Balls the active player may hit first. While the table is open that is any ball but the eight;
// the eight is added only when nothing else qualifies.
std::vector<int> PoolRules::LegalTargets() const {
    if (variant_ == PoolVariant::NineBall) {
        const int lowest = LowestNumberedBall();
        return lowest == 0 ? std::vector<int>{} : std::vector<int>{lowest};
    }
    if (OnEight(active_))
        return {8};
    const Group group = players_[static_cast<std::size_t>(active_)].group;
    std::vector<int> targets;
    for (int id : onTable_)
        if (id != 8 && (group == Group::Open || InGroup(id, group)))
            targets.push_back(id);
    if (targets.empty() && OnTable(8))
        targets.push_back(8);
    return targets;
}

// Accepted only while the active player is on the eight. A later call in the same turn replaces
// the earlier one.
bool PoolRules::CallPocket(int pocketId) {
    if (Over() || !OnEight(active_))
        return false;
    calledPocket_ = pocketId;
    return true;
}

// `seat` is the player credited, who need not be the shooter. rackSeqNo counts from 1 in call
// order, so callers pass balls in the order they fell. The copy is marked pocketed because a ball
// that flew off the table is also recorded here.
void PoolRules::TakeOff(int seat, const Wire::Ball& ball) {
    Wire::Ball off = ball;
    off.isPocketed = true;
    off.rackSeqNo = static_cast<int>(rack_.size()) + 1;
    rack_.push_back(off);
    onTable_.erase(std::remove(onTable_.begin(), onTable_.end(), ball.id), onTable_.end());
    players_[static_cast<std::size_t>(seat)].pocketed.push_back(off);
}

ShotOutcome PoolRules::ApplyShot(const ShotReport& report) {
    ShotOutcome outcome;
    if (Over())
        return outcome;
    const int shooter = active_;
    const int other = 1 - shooter;
    // Both are taken before any ball comes off, so the shot is judged by the table the shooter
    // faced. Sinking the last group ball and the eight together therefore still counts as an early
    // eight.
    const bool wasOnEight = OnEight(shooter);
    const std::vector<int> legal = LegalTargets();

    // The balls this shot put down, in the order they fell; a ball already off the
    // table (or reported twice) counts once.
    std::vector<Wire::Ball> down;
    for (const auto& ball : report.balls)
        if ((ball.isPocketed || OffTheBed(ball)) && OnTable(ball.id) &&
            std::none_of(down.begin(), down.end(), [&](const Wire::Ball& b) { return b.id == ball.id; }))
            down.push_back(ball);
    std::stable_sort(down.begin(), down.end(),
                     [](const Wire::Ball& a, const Wire::Ball& b) { return a.pocketedSeq < b.pocketedSeq; });

    bool railAfterContact = report.cueBall.hitRailCount > 0;
    for (const auto& ball : report.balls) railAfterContact = railAfterContact || ball.hitRailCount > 0;

    // The first matching test names the foul. A rail is required only when no ball went down.
    if (report.cueBall.isPocketed) {
        outcome.foul = true;
        outcome.reason = "Foul: cue ball pocketed";
    } else if (OffTheBed(report.cueBall)) {
        outcome.foul = true;
        outcome.reason = "Foul: cue ball off the table";
    } else if (!report.firstHitBallId) {
        outcome.foul = true;
        outcome.reason = "Foul: no ball hit";
    } else if (std::find(legal.begin(), legal.end(), *report.firstHitBallId) == legal.end()) {
        outcome.foul = true;
        outcome.reason = "Foul: wrong ball hit first";
    } else if (down.empty() && !railAfterContact) {
        outcome.foul = true;
        outcome.reason = "Foul: no rail after contact";
    }

    if (variant_ == PoolVariant::EightBall) {
        const auto eight = std::find_if(down.begin(), down.end(), [](const Wire::Ball& b) { return b.id == 8; });
        if (eight != down.end()) {
            // Winning takes all three: on the eight before the shot, no foul, and the eight in the
            // called pocket. Without a call, `called` is false and the shooter loses.
            const bool called = calledPocket_ && *calledPocket_ == eight->pocketId;
            const bool wins = wasOnEight && !outcome.foul && called;
            // While groups are open InGroup is false for every ball, so the shooter is credited
            // with all of them.
            for (const auto& ball : down) TakeOff(InGroup(ball.id, players_[static_cast<std::size_t>(other)].group) ? other : shooter, ball);
            players_[static_cast<std::size_t>(shooter)].ball8Pocketed = true;
            outcome.reason = wins ? "Eight ball in the called pocket" : !wasOnEight ? "Eight ball pocketed early"
                                                                       : !called  ? "Eight ball in an uncalled pocket"
                                                                                  : "Foul on the eight ball";
            Finish(wins ? shooter : other, wins ? EndCause::FullScore : EndCause::Ball8Pocketed);
            return outcome;
        }
        Player& self = players_[static_cast<std::size_t>(shooter)];
        // The first ball to fall decides the groups, so a stripe followed by a solid makes the
        // shooter stripes. Balls from the break or from a foul leave the table open. The eight
        // cannot be in `down` here, so a ball that isn't solid is a stripe. This has to precede
        // the loop below, which credits balls by the new groups.
        if (self.group == Group::Open && !breaking_ && !outcome.foul && !down.empty()) {
            self.group = IsSolid(down.front().id) ? Group::Solid : Group::Stripe;
            players_[static_cast<std::size_t>(other)].group = self.group == Group::Solid ? Group::Stripe : Group::Solid;
        }
        bool ownDown = false;
        for (const auto& ball : down) {
            const bool otherGroup = InGroup(ball.id, players_[static_cast<std::size_t>(other)].group);
            // On an open table each ball counts as the shooter's own, so a ball sunk on a clean
            // break keeps the turn. After a foul the balls stay down but the turn passes.
            ownDown = ownDown || !otherGroup;
            TakeOff(otherGroup ? other : shooter, ball);
        }
        outcome.keepsTurn = !outcome.foul && ownDown;
    } else {
        bool nineDown = false;
        for (const auto& ball : down) {
            if (ball.id == 9 && outcome.foul)
                continue;  // re-spotted: stays on the table
            nineDown = nineDown || ball.id == 9;
            TakeOff(shooter, ball);
        }
        // The nine wins on any legal shot, including a combination off the lowest ball, not only
        // when it is itself the target.
        if (nineDown) {
            outcome.reason = "Nine ball pocketed";
            Finish(shooter, EndCause::FullScore);
            return outcome;
        }
        outcome.keepsTurn = !outcome.foul && !down.empty();
    }
    players_[static_cast<std::size_t>(shooter)].message = outcome.reason;
    players_[static_cast<std::size_t>(shooter)].turnSkipped = false;
    NextTurn(outcome.keepsTurn, outcome.foul);
    return outcome;
}

// A skip passes the turn as a foul, giving the opponent ball in hand. Playing a shot later clears
// turnSkipped but does not give back remainingSkips. The skip that brings the count to zero ends
// the match in the opponent's favour.
ShotOutcome PoolRules::SkipTurn() {
    ShotOutcome outcome;
    if (Over())
        return outcome;
    outcome.foul = true;
    outcome.reason = "Turn skipped";
    Player& self = players_[static_cast<std::size_t>(active_)];
    self.turnSkipped = true;
    self.message = outcome.reason;
    if (--self.remainingSkips <= 0) {
        self.remainingSkips = 0;
        Finish(1 - active_, EndCause::OpponentMissed3Turns);
        return outcome;
    }
    // Saved first because NextTurn clears breaking_.
    const bool stillToBreak = breaking_;
    NextTurn(false, true);
    breaking_ = stillToBreak;  // the rack was never struck: the other player breaks
    return outcome;
}

// turnId_ advances even when the same player continues, so each shot has its own turn number.
void PoolRules::NextTurn(bool keep, bool foul) {
    calledPocket_.reset();
    breaking_ = false;
    ballInHand_ = foul;
    if (!keep)
        active_ = 1 - active_;
    ++turnId_;
}

// The first result stands: a forfeit arriving after the match is decided changes neither winner
// nor cause.
void PoolRules::Finish(int winner, EndCause cause) {
    if (Over())
        return;
    winner_ = winner;
    cause_ = cause;
}

void PoolRules::Forfeit(int seat, EndCause cause) {
    Finish(1 - seat, cause);
}

// Records a cause but sets no winner, unlike Forfeit.
void PoolRules::Abandon() {
    if (!Over())
        cause_ = EndCause::UserNotEntered;
}

// One score per seat, in seat order. assignedBall stays empty while the groups are open, and
// canPocket8Ball is worked out afresh for each seat, not just the active one.
std::vector<Wire::Score> PoolRules::Scores() const {
    std::vector<Wire::Score> scores;
    for (std::size_t i = 0; i < players_.size(); ++i) {
        const Player& player = players_[i];
        Wire::Score score;
        score.playerName = player.name;
        score.turnSkipped = player.turnSkipped;
        score.ball8Pocketed = player.ball8Pocketed;
        score.remainingSkips = player.remainingSkips;
        score.message = player.message;
        score.assignedBall = player.group == Group::Solid ? "solid" : player.group == Group::Stripe ? "stripe" : "";
        score.pocketedBalls = player.pocketed;
        score.canPocket8Ball = OnEight(static_cast<int>(i));
        scores.push_back(std::move(score));
    }
    return scores;
}

}  // namespace Korvell::DevServer::Pool
