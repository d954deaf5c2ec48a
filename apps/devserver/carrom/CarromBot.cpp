/*
 * Turns one random number into a whole bot shot: a coin from the seat's targets, a striker place
 * on its baseline and a pull towards that coin. With no targets it strikes straight across the
 * board.
 */
#include "devserver/carrom/CarromBot.h"

#include <algorithm>
#include <cmath>

namespace Korvell::DevServer::Carrom {

CarromBot::Shot CarromBot::Aim(const CarromRules& rules, int seat, std::uint64_t roll) {
    const auto targets = rules.TargetsFor(seat);
    const float baseline = seat == 0 ? -kBaselineY : kBaselineY;
    Shot shot;
    shot.position = {0.0f, baseline};
    if (targets.empty()) {
        shot.force = {0.0f, seat == 0 ? 1.0f : -1.0f};
        return shot;
    }
    const auto& coin = rules.Coins()[static_cast<std::size_t>(targets[roll % targets.size()])];
    shot.position.x = std::clamp(coin.pos.x, -kBaselineHalfLength, kBaselineHalfLength);
    const float dx = coin.pos.x - shot.position.x;
    const float dy = coin.pos.y - shot.position.y;
    // The floor keeps the divisions below finite when the coin lies on the striker's spot.
    const float length = std::max(std::sqrt(dx * dx + dy * dy), 1e-3f);
    // Roll 100 gives 100 / 7 = 14, then 14 % 9 = 5, so power 1.5.
    const float power = 1.0f + static_cast<float>((roll / 7) % 9) / 10.0f;  // 1.0 .. 1.8
    // Two decimals, as the client rounds its aim.
    const auto round2 = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    shot.position.x = round2(shot.position.x);
    shot.force = {round2(dx / length * power), round2(dy / length * power)};
    return shot;
}

}  // namespace Korvell::DevServer::Carrom
