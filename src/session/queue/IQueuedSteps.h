#pragma once

#include <memory>

#include "session/queue/SessionCommand.h"

namespace Korvell::Session {

// A game service's numbered post-execute steps, as the command queue runs them.
class IQueuedSteps {
  public:
    virtual ~IQueuedSteps() = default;
    // Runs the step named by `identifier` (the game's step table); an unknown number
    // runs nothing. May throw: the failure ends this message only and is handled by
    // whoever asked the queue to run it. Main thread.
    virtual void ExecuteGameCommands(const std::shared_ptr<SessionCommand>& command, int identifier) = 0;
};

}  // namespace Korvell::Session
