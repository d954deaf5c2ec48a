#pragma once

#include <functional>
#include <string>

#include "games/carrom/protocol/CoinVector2.h"

namespace Korvell::Games::Carrom {

// What the striker asks of the table: the frames it sends on the table's channel (built by
// the game type's encoder) and whether a popup covers the board. Any entry may be empty.
// Main thread.
struct StrikerHost {
    std::function<void(const CoinVector2& position, const CoinVector2& force)> sendMoveStriker;  // "moveStriker"
    std::function<void(const CoinVector2& position, const CoinVector2& force)> sendStrike;       // "strike"
    std::function<void(const std::string& data, const std::string& trigger)> sendClientLog;     // "db"
    std::function<bool()> isAnyPopupVisible;
};

// Two decimals the way the server expects them: v × 100 + 0.5, truncated toward zero, ÷ 100.
// Not symmetric for negative values (−1.234 gives −1.22). Keeps two decimals, whatever
// its name says.
float roundTothreeDecimal(float digit);

}  // namespace Korvell::Games::Carrom
