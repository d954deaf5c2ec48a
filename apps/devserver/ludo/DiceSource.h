#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace Korvell::DevServer::Ludo {

// Ludo's dice and the bots' pauses, one source for every Ludo room of the server: the
// scripted values first, in order, then values from a 64-bit Mersenne Twister seeded
// with `seed`. The same seed and script give the same values on every platform.
class DiceSource {
  public:
    DiceSource(std::uint64_t seed, std::vector<int> scripted);

    int Next();
    std::uint64_t Random() { return engine_(); }

  private:
    std::mt19937_64 engine_;
    std::vector<int> scripted_;
    std::size_t next_ = 0;
};

}  // namespace Korvell::DevServer::Ludo
