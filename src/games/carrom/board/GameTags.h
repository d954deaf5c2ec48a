#pragma once

namespace Korvell::Games::Carrom {

// Tag names of scene objects.
struct GameTags {
    static constexpr const char* CarromCoin = "CarromCoin";
};

}  // namespace Korvell::Games::Carrom
