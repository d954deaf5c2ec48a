#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector2.h"

namespace Korvell::Games::Carrom {

// Picks a development bot's strike on the board as it lies: where on its baseline the
// striker stands and how it is pulled back. It prefers a shot that sends one of its
// target coins straight into a pocket (the striker meets the coin on the line from the
// pocket through the coin, the striker's path and the coin's are free of other pieces,
// and the cut is not too thin), and otherwise hits the nearest target coin full on. The
// strength covers both paths against the board's drag. Board (world) units. Pure.
class CarromBotAim {
  public:
    struct Piece {
        Engine::Vector2 position;
        bool target = false;  // a coin the bot may pocket (its own colour; any in freestyle)
    };
    // The board and striker as the bot sees them.
    struct Board {
        float baselineY = -2.3f;        // the bot's side's baseline
        float baselineHalfLength = 1.9f;
        float boardHalf = 3.0f;         // the rails
        float coinRadius = 0.15f;
        float strikerRadius = 0.2f;
        std::vector<Engine::Vector2> pockets;
        float minPull = 0.3f;           // a shorter pull strikes nothing
        float maxPull = 2.0f;
        float speedPerPull = 7.0f;      // the striker's speed per unit of pull
        // The pieces' linear drag (Box2D damping, per second): under it the speed falls by
        // this much per unit travelled.
        float drag = 1.2f;
    };
    struct Shot {
        float strikerX = 0.0f;
        Engine::Vector2 aim;  // the point the striker heads for (where it meets the coin)
        // From the striker towards where it goes; the finger is pulled back the other way.
        Engine::Vector2 pull;
        int target = -1;       // index into the pieces
        bool potting = false;  // aimed into a pocket (not just at the coin)
    };

    // The classic board as the scene builds it, for the side whose baseline is at `baselineY`.
    static Board Classic(float baselineY);
    // The strike; nothing when no piece is a target. `x` is rounded to two decimals, as
    // the striker keeps it.
    static std::optional<Shot> Plan(const std::vector<Piece>& pieces, const Board& board);
};

}  // namespace Korvell::Games::Carrom
