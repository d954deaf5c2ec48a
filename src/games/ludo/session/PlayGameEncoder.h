#pragma once

#include "games/ludo/session/GameEncoder.h"

namespace Korvell::Games::Ludo {

// The free tables' encoder; its texts are those of GameEncoder.
class PlayGameEncoder : public GameEncoder {};

}  // namespace Korvell::Games::Ludo
