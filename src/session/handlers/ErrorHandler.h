#pragma once

#include <memory>

#include "networking/websockets/Handler.h"

namespace Korvell::Session {

// "error": logs the server's error text only. Main thread.
class ErrorHandler final : public Networking::Websockets::Handler {
  public:
    void Handle(const std::shared_ptr<Networking::Websockets::Command>& command) override;
};

}  // namespace Korvell::Session
