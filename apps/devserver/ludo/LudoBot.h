#pragma once

#include "devserver/ludo/LudoRules.h"

namespace Korvell::DevServer::Ludo {

// The choices of a server-side player. Pure: it reads the rules and picks.
class LudoBot {
  public:
    // The pawn to move after the roll just made by `seat`: a capture first, then
    // reaching the goal, then leaving the yard, then landing on a safe cell, then the
    // pawn furthest along. -1 when nothing is movable.
    static int ChoosePawn(const LudoRules& rules, int seat);
};

}  // namespace Korvell::DevServer::Ludo
