// Drives the development server's frame routing and Carrom rooms with arbitrary frames
// from up to three peers, interleaved with clock ticks and closed sockets (see
// RoomFuzzDriver for the input's form).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "../support/RoomFuzzDriver.h"
#include "devserver/carrom/CarromRoomFactory.h"

using namespace Korvell::DevServer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ServerOptions options;
    options.bots = 1;
    options.seed = 1;
    Fuzzing::DriveRooms(std::make_unique<Carrom::CarromRoomFactory>(options), options, 3, data, size);
    return 0;
}
