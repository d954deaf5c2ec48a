#pragma once

#include <cstdint>

namespace Korvell::Networking::Websockets {

class AppCommon {
  public:
    // A non-negative 32-bit random number from a freshly seeded generator. Any thread.
    static int32_t GetRandomNumber();
};

}  // namespace Korvell::Networking::Websockets
