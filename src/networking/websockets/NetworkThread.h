#pragma once

#include <boost/asio/io_context.hpp>

namespace Korvell::Networking::Websockets {

// The one network thread ("KorvellNet") that runs every channel's Asio operations.
// Started on first use and kept for the life of the process; at exit it is stopped and
// joined (before OpenSSL's exit clean-up), and the io_context is never destroyed, so no
// socket outlives it. Include only from .cpp files.
class NetworkThread {
  public:
    static boost::asio::io_context& Context();
};

}  // namespace Korvell::Networking::Websockets
