#pragma once

#include "session/envelope/InboundMessage.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvell::Session {

// The text envelope every game's messages travel in: a protocol name, "#", and
// a compact JSON body. Game-neutral and stateless; safe on any thread.
class MessageEnvelope {
  public:
    static constexpr char kSeparator = '#';

    // Cuts one inbound text frame. Trailing line feeds and carriage returns are
    // dropped first (peers end frames with "\n"). The name is the text before the
    // first "#", lower-cased (ASCII only, other bytes kept); the body is
    // everything after that "#", so a "#" inside the body survives. A frame
    // without "#" is its whole text as the name with an empty body. A frame with
    // no text left gives nullopt: it is ignored.
    static std::optional<InboundMessage> Cut(std::string_view frame);

    // Builds an outbound frame: name + "#" + body. The name is sent exactly as
    // given (outbound names are case-sensitive); an empty body gives name + "#"
    // alone (the heartbeat "G#"). The channel appends the line feed.
    static std::string Compose(std::string_view protocolName, std::string_view body = {});
};

}  // namespace Korvell::Session
