#pragma once

#include <string>

namespace Korvell::Session {

// One inbound frame cut into its parts: the protocol name in lower case and
// the JSON body as received (empty when the frame had none).
struct InboundMessage {
    std::string protocolName;
    std::string body;

    bool operator==(const InboundMessage&) const = default;
};

}  // namespace Korvell::Session
