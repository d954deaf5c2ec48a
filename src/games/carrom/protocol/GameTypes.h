#pragma once

#include <string_view>

#include "session/protocol/GameOverCauses.h"

namespace Korvell::Games::Carrom {

// The Carrom game types (a table's gameDefinition.gameType), the services' keys.
struct GameTypes {
    static constexpr std::string_view ClassicRegular = "classic_regular";
    static constexpr std::string_view ClassicBo3 = "classic_bo3";
    static constexpr std::string_view FreestyleRegular = "freestyle_regular";
    static constexpr std::string_view FreestyleBo3 = "freestyle_bo3";
};

// Why a match ended (a result's `cause`): the shared texts.
using GameOverCause = Session::GameOverCauses;

}  // namespace Korvell::Games::Carrom
