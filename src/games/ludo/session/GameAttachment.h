#pragma once

#include <string>

#include "networking/websockets/Attachment.h"

namespace Korvell::Games::Ludo {

// A Ludo channel's state: the channel's name (identifier) and the table's service key.
class GameAttachment : public Networking::Websockets::Attachment {
  public:
    std::string gameType;
};

}  // namespace Korvell::Games::Ludo
