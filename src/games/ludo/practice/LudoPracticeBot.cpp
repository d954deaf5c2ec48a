#include "games/ludo/practice/LudoPracticeBot.h"

namespace Korvell::Games::Ludo {

void LudoPracticeBot::Update() {}

}  // namespace Korvell::Games::Ludo
