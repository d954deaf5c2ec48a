#pragma once

#include <string>

#include "networking/websockets/Attachment.h"

namespace Korvell::Session {

// A game channel's state: the channel's name (identifier, the table's name) and the
// table's service key.
class GameAttachment : public Networking::Websockets::Attachment {
  public:
    std::string gameType;
};

}  // namespace Korvell::Session
