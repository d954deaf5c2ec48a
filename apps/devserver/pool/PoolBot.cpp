/*
 * Plans a bot's shot and later turns what was seen of it into the report the rules judge. MakePlan
 * picks the target and aims at it; Report then forces the planned outcome onto the observed balls.
 * No state is kept between the two, so the caller must hold on to the plan.
 */
#include "devserver/pool/PoolBot.h"

#include <algorithm>
#include <cmath>

namespace Korvell::DevServer::Pool {

std::optional<Wire::Ball> PoolBot::ChooseTarget(const PoolRules& rules, const std::vector<Wire::Ball>& balls) {
    std::vector<int> legal = rules.LegalTargets();
    // Sorting makes the outer loop try ids upwards whatever the order of balls: with legal ids 5,
    // 2 and 7 and ball 2 pocketed, the result is 5.
    std::sort(legal.begin(), legal.end());
    for (int id : legal)
        for (const auto& ball : balls)
            if (ball.id == id && !ball.isPocketed)
                return ball;
    return std::nullopt;
}

PoolBot::Plan PoolBot::MakePlan(const PoolRules& rules, const PoolTableState& table, double luck, double pocketChance,
                                int pocketId) {
    Plan plan;
    plan.target = ChooseTarget(rules, table.Balls());
    plan.pocket = luck < pocketChance;
    plan.pocketId = pocketId;
    plan.cueBall = table.CueForBot(rules.CueBallInHand());
    plan.strike = Aim(plan.cueBall, plan.target);
    return plan;
}

Wire::StrikeEventData PoolBot::Aim(const Wire::JsonVector3& cueBall, const std::optional<Wire::Ball>& target) {
    float dx = 0.0f, dz = 1.0f;
    if (target) {
        dx = target->pos.x - cueBall.x;
        dz = target->pos.z - cueBall.z;
    }
    const float length = std::sqrt(dx * dx + dz * dz);
    // A target on the cue ball's own spot has no direction, and dividing by a length near 0 would
    // give NaN or huge values.
    if (length < 1e-6f) {
        dx = 0.0f;
        dz = 1.0f;
    } else {
        // Offsets of 3 and 4 have length 5 and become 0.6 and 0.8, so the strike force is 18 along
        // x and 24 along z.
        dx /= length;
        dz /= length;
    }
    Wire::StrikeEventData strike;
    strike.cueBallPos = cueBall;
    strike.strikeForce = Wire::JsonVector3(dx * kStrikeImpulse, 0.0f, dz * kStrikeImpulse);
    return strike;
}

ShotReport PoolBot::Report(ShotReport base, const std::optional<Wire::Ball>& target, bool pocketTarget, int pocketId) {
    if (!target)
        return base;
    if (!base.firstHitBallId)
        base.firstHitBallId = target->id;
    // The planned ball goes after those already down: sequence numbers 0 and 1 give 2, and an
    // empty set gives 0.
    int nextSeq = 0;
    for (const auto& ball : base.balls)
        if (ball.isPocketed)
            nextSeq = std::max(nextSeq, ball.pocketedSeq + 1);
    auto it = std::find_if(base.balls.begin(), base.balls.end(), [&](const Wire::Ball& b) { return b.id == target->id; });
    if (it == base.balls.end()) {
        base.balls.push_back(*target);
        // push_back may move the vector's storage, so the iterator is taken again.
        it = std::prev(base.balls.end());
    }
    if (pocketTarget && !it->isPocketed) {
        it->isPocketed = true;
        it->pocketId = pocketId;
        it->pocketedSeq = nextSeq;
    } else if (!it->isPocketed) {
        it->hitRailCount = std::max(it->hitRailCount, 1);  // a straight shot carries the ball to a rail
        it->hasHitRail = true;
    }
    return base;
}

}  // namespace Korvell::DevServer::Pool
