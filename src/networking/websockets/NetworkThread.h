#pragma once

#include <boost/asio/io_context.hpp>

namespace Korvell::Networking::Websockets {

// The one network thread ("KorvellNet") that runs every channel's Asio operations.
// Started on first use and kept for the life of the process (never destroyed, so no
// socket outlives its io_context during exit). Include only from .cpp files.
class NetworkThread {
  public:
    static boost::asio::io_context& Context();
};

}  // namespace Korvell::Networking::Websockets
