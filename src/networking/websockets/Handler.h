#pragma once

#include <memory>

#include "networking/websockets/Command.h"

namespace Korvell::Networking::Websockets {

// Handles one inbound message kind. Called on the main thread.
class Handler {
  public:
    virtual ~Handler() = default;
    virtual void Handle(const std::shared_ptr<Command>& command) = 0;
};

}  // namespace Korvell::Networking::Websockets
