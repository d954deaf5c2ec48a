#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/pool/protocol/Ball.h"
#include "games/pool/session/GameEncoder.h"

namespace Korvell::Games::Pool::Gameplay {

// What the table sends and shows through the game manager: the shot report, the sync
// snapshot of a step, the called pocket, client logs and the message bubble. Any entry
// may be empty. Main thread.
struct PoolTableHost {
    std::function<void(std::int32_t playingTurnId, const GameEncoder::ShotReport& report)> sendSubmitTurn;
    std::function<void(std::int32_t playingTurnId, std::int32_t step, const std::vector<Ball>& balls)> sendSync;
    std::function<void(std::int32_t pocketId)> sendCallPocket;
    std::function<void(const std::string& data, const std::string& trigger)> sendClientLog;
    std::function<void(const std::string& text)> showMessageBubble;
};

}  // namespace Korvell::Games::Pool::Gameplay
