/*
 * Gives the shared command queue Ludo's own delays.
 */
#include "games/ludo/session/QueueManager.h"

namespace Korvell::Games::Ludo {

// LudoDelays is static, so calling it before the base exists touches no unfinished object.
QueueManager::QueueManager(Session::IQueueTables& tables) : Session::QueueManager(LudoDelays(), tables) {}

QueueManager::DelayTable QueueManager::LudoDelays() {
    return {{"start", 1}, {"rcona", 1}};
}

}  // namespace Korvell::Games::Ludo
