#pragma once

#include "session/channel/GameListener.h"

namespace Korvell::Games::Ludo {

using GameListener = Session::GameListener;

}  // namespace Korvell::Games::Ludo
