/*
 * Turns a judged shot into the end state sent to the players and remembers what is left for the
 * next turn. Judged takes the rack and the scores from the rules, so the rules must have applied
 * the same report first. The other methods read the state Judged left behind and change nothing.
 */
#include "devserver/pool/PoolTableState.h"

#include <algorithm>

namespace Korvell::DevServer::Pool {

namespace {

// Where the cue ball sits before any report has told the server (the head string).
const Wire::JsonVector3 kHeadSpot{0.0f, 0.0f, -1.0f};

}  // namespace

Games::Pool::TurnFinishedBroadcastData PoolTableState::Judged(const ShotReport& report, const PoolRules& rules) {
    spawnPos_ = report.spawnPos;
    balls_ = report.balls;
    const auto& rack = rules.Rack();
    // The rack decides over the report's own flag: a ball found in it is marked pocketed, and one
    // reported pocketed but absent from it goes back into play.
    for (auto& ball : balls_) {
        const auto off = std::find_if(rack.begin(), rack.end(), [&](const Wire::Ball& b) { return b.id == ball.id; });
        if (off != rack.end()) {
            ball.isPocketed = true;
            ball.rackSeqNo = off->rackSeqNo;
        } else if (ball.isPocketed) {
            ball.isPocketed = false;  // re-spotted
            ball.pocketId = 0;
            if (report.ball9SpawnPos)
                ball.pos = *report.ball9SpawnPos;
            ball.velocity = ball.angular_velocity = {};
        }
    }
    cueBall_ = report.cueBall;
    if (cueBall_->isPocketed || PoolRules::OffTheBed(*cueBall_)) {
        // The client puts a pocketed cue ball where the record says; one driven off the
        // bed comes back the same way.
        cueBall_->isPocketed = true;
        cueBall_->pos = spawnPos_;
        cueBall_->velocity = cueBall_->angular_velocity = {};
    }
    Games::Pool::TurnFinishedBroadcastData finished;
    finished.scores = rules.Scores();
    // Copied before the erase below, so the message still lists the pocketed balls while balls_
    // keeps those in play.
    finished.balls = balls_;
    finished.cueBall = *cueBall_;
    balls_.erase(std::remove_if(balls_.begin(), balls_.end(), [](const Wire::Ball& b) { return b.isPocketed; }),
                 balls_.end());
    return finished;
}

Games::Pool::TurnFinishedBroadcastData PoolTableState::Unchanged(const PoolRules& rules) const {
    Games::Pool::TurnFinishedBroadcastData finished;
    finished.scores = rules.Scores();
    finished.balls = balls_;
    if (cueBall_)
        finished.cueBall = *cueBall_;
    return finished;
}

ShotReport PoolTableState::Still() const {
    ShotReport report;
    report.balls = balls_;
    if (cueBall_) {
        report.cueBall = *cueBall_;
        // After a scratch the stored cue ball is still marked pocketed; without this reset a shot
        // that moved nothing would report a second scratch.
        report.cueBall.isPocketed = false;
    }
    return report;
}

Wire::JsonVector3 PoolTableState::CueForBot(bool inHand) const {
    if (!cueBall_)
        return kHeadSpot;
    // A ball in hand uses the free place even when the cue ball itself stayed on the table.
    return inHand || cueBall_->isPocketed ? spawnPos_ : cueBall_->pos;
}

}  // namespace Korvell::DevServer::Pool
