#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "networking/websockets/Attachment.h"
#include "networking/websockets/HeartBeatMsg.h"

namespace Korvell::Networking::Websockets {

// One channel's settings, built by the game. Time-outs and the heartbeat period are
// counted in "seconds" of `secondMs` milliseconds each (1000 in production; tests
// shorten it so the protocol's timings run in milliseconds).
struct Configuration {
    std::string webSocketURL;                // ws://host[:port]/path or wss://...
    int32_t connectionTimeOut = 5;           // ticks of the first attempt's time-out
    int32_t reConnectionTimeOut = 5;         // ticks of a later attempt's time-out
    int32_t noOfHBcount = 6;                 // heartbeat period count, also the highest strength
    int32_t heartBeatSentTime = 5;           // seconds between heartbeat ticks
    std::string awsalbcookie;                // load-balancer cookie to present ("AWSALB")
    std::string gameId;                      // presented as the "gameId" cookie
    bool useCookie = false;                  // present the cookies and report the answer's
    std::shared_ptr<Attachment> attachment;  // created by the channel when null
    HeartBeatMsg heartBeatMsg;

    // Transport settings, not the game's:
    int32_t secondMs = 1000;  // milliseconds in one second of the values above
    std::string caFile;       // extra trusted CA certificates (PEM) besides the system store
};

}  // namespace Korvell::Networking::Websockets
