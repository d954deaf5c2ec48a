#pragma once

#include <string>
#include <string_view>

#include "devserver/rooms/RoomHost.h"

namespace Korvell::DevServer {

// What every game's room sends alike. I/O thread.
struct RoomReplies {
    // Logs `what` and answers the peer with "error#{"gameId":…,"message":…}"; the peer stays.
    static void Error(RoomHost& host, PeerId peer, std::string_view gameId, std::string_view what);

    // Sends `frame` to every seat's connected peer but `except`. `Seats` is a list of
    // entries with a `peer` member (0 while not connected).
    template <class Seats>
    static void Broadcast(RoomHost& host, const Seats& seats, const std::string& frame, PeerId except = 0) {
        for (const auto& seat : seats) {
            if (seat.peer != 0 && seat.peer != except) {
                host.Send(seat.peer, frame);
            }
        }
    }
};

}  // namespace Korvell::DevServer
