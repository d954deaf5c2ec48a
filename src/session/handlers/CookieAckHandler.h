#pragma once

#include <memory>

#include "networking/websockets/Handler.h"

namespace Korvell::Session {

// The server accepted the load-balancer cookie (games with the cookie step): send the
// connect message ("rcon#" once the channel has been acknowledged, "con#" before) with
// WriteInitialDataOn, then hide the overlay. Main thread.
class CookieAckHandler final : public Networking::Websockets::Handler {
  public:
    void Handle(const std::shared_ptr<Networking::Websockets::Command>& command) override;
};

}  // namespace Korvell::Session
