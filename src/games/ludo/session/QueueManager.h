#pragma once

#include "session/queue/QueueManager.h"

namespace Korvell::Games::Ludo {

// Ludo's command queue: "start" and "rcona" each open a one-second busy window.
class QueueManager : public Session::QueueManager {
  public:
    explicit QueueManager(Session::IQueueTables& tables);
    static DelayTable LudoDelays();
};

}  // namespace Korvell::Games::Ludo
