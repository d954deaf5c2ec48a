#pragma once

#include "networking/websockets/HeartBeatMsg.h"

namespace Korvell::Session {

// The heartbeat text every game sends, "G#".
struct GameHeartBeatMsg : Networking::Websockets::HeartBeatMsg {};

}  // namespace Korvell::Session
