// Drives the development server's frame routing and Ludo rooms with arbitrary
// frames from up to four peers, interleaved with clock ticks and closed sockets.
// Input: lines; the first byte of a line picks the peer ('1'..'4'); the rest is the
// frame. A line "1~close" closes peer 1's socket, "~tick" runs the earliest timer.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "../support/RoomFuzzDriver.h"
#include "devserver/ludo/LudoRoomFactory.h"

using namespace Korvell::DevServer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ServerOptions options;
    options.bots = 1;
    options.players = 2;
    options.seed = 1;
    Fuzzing::DriveRooms(std::make_unique<Ludo::LudoRoomFactory>(options), options, 4, data, size);
    return 0;
}
