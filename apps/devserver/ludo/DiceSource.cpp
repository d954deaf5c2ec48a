/*
 * Gives scripted values unchanged until they run out, then maps engine output to 1 to 6 by
 * remainder.
 */
#include "devserver/ludo/DiceSource.h"

namespace Korvell::DevServer::Ludo {

DiceSource::DiceSource(std::uint64_t seed, std::vector<int> scripted)
    : engine_(seed), scripted_(std::move(scripted)) {}

int DiceSource::Next() {
    if (next_ < scripted_.size())
        return scripted_[next_++];
    return static_cast<int>(engine_() % 6) + 1;
}

}  // namespace Korvell::DevServer::Ludo
