#pragma once

// Drives one game's development-server rooms with arbitrary frames from up to `peers`
// peers, interleaved with clock ticks and closed sockets.
// Input: lines; the first byte of a line picks the peer ('1'..); the rest is the frame.
// A line "1~close" closes peer 1's socket, "~tick" runs the earliest timer. At the end
// the clocks run out: every room must reach an end without help.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "devserver/rooms/ManualRoomHost.h"
#include "devserver/rooms/RoomRegistry.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer::Fuzzing {

inline void DriveRooms(std::unique_ptr<RoomFactory> factory, const ServerOptions& options, int peers,
                       const std::uint8_t* data, std::size_t size) {
    ManualRoomHost host;
    RoomRegistry rooms(host, std::move(factory), options, "127.0.0.1:1");
    std::string_view input(reinterpret_cast<const char*>(data), size);
    int ticks = 0;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (line == "~tick") {
            if (++ticks < 2000)
                host.RunNext();
            continue;
        }
        if (line.empty() || line[0] < '1' || line[0] >= '1' + peers)
            continue;
        const PeerId peer = static_cast<PeerId>(line[0] - '0');
        line.remove_prefix(1);
        if (line == "~close")
            rooms.OnPeerClosed(peer);
        else
            rooms.OnFrame(peer, line);
    }
    for (int i = 0; i < 5000 && host.RunNext(); ++i) {
    }
}

}  // namespace Korvell::DevServer::Fuzzing
