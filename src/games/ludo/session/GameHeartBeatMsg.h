#pragma once

#include "networking/websockets/HeartBeatMsg.h"

namespace Korvell::Games::Ludo {

// Ludo's heartbeat text, "G#".
struct GameHeartBeatMsg : Networking::Websockets::HeartBeatMsg {};

}  // namespace Korvell::Games::Ludo
