#pragma once

#include <string>

namespace Korvell::Networking::Websockets {

// One received message body, the base of each game's command.
class Command {
  public:
    virtual ~Command() = default;

    std::string data;        // the message body
    std::string sourceName;  // the protocol name it came with
};

}  // namespace Korvell::Networking::Websockets
