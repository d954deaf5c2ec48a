#pragma once

#include <optional>
#include <vector>

#include "devserver/pool/PoolRules.h"
#include "games/pool/protocol/TurnFinishedBroadcastData.h"

namespace Korvell::DevServer::Pool {

// The server's picture of the cloth, made only from the judged reports (the server
// never simulates): the balls in play, the cue ball, and the free place for a cue
// ball in hand. It writes the end state of a shot that "turnfinished" carries.
class PoolTableState {
  public:
    // The end state of a judged shot: the reported balls, the pocketed ones with their
    // rack slot, a nine pocketed on a foul back on the table at its free place, a
    // pocketed cue ball at the free place. Afterwards only the balls in play are kept.
    Games::Pool::TurnFinishedBroadcastData Judged(const ShotReport& report, const PoolRules& rules);
    // The same state again, for a skipped turn.
    Games::Pool::TurnFinishedBroadcastData Unchanged(const PoolRules& rules) const;
    // A report of a shot that moved nothing, for a bot's shot nobody simulated.
    ShotReport Still() const;
    // Where a bot's cue ball is: its place, or the free place when in hand.
    Wire::JsonVector3 CueForBot(bool inHand) const;

    const std::vector<Wire::Ball>& Balls() const { return balls_; }
    const std::optional<Wire::Ball>& CueBall() const { return cueBall_; }

  private:
    std::vector<Wire::Ball> balls_;
    std::optional<Wire::Ball> cueBall_;
    Wire::JsonVector3 spawnPos_;
};

}  // namespace Korvell::DevServer::Pool
