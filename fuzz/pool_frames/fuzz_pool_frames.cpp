// Drives the development server's frame routing and Pool rooms with arbitrary frames
// from up to three peers, interleaved with clock ticks and closed sockets (see
// RoomFuzzDriver for the input's form). A short rack (two balls) lets a few reported
// shots reach the eight or the nine and the end of a match.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "../support/RoomFuzzDriver.h"
#include "devserver/pool/PoolRoomFactory.h"

using namespace Korvell::DevServer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ServerOptions options;
    options.bots = 1;
    options.seed = 1;
    options.poolRace = 2;
    Fuzzing::DriveRooms(std::make_unique<Pool::PoolRoomFactory>(options), options, 3, data, size);
    return 0;
}
