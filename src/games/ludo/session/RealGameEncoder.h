#pragma once

#include "games/ludo/session/GameEncoder.h"

namespace Korvell::Games::Ludo {

// The real-money tables' encoder; its texts are those of GameEncoder.
class RealGameEncoder : public GameEncoder {};

}  // namespace Korvell::Games::Ludo
