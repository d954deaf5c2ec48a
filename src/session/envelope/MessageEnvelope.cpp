/*
 * Splits inbound frames into a lower-cased name and a body, and joins outbound ones without
 * changing case.
 */
#include "session/envelope/MessageEnvelope.h"

namespace Korvell::Session {

namespace {

char AsciiLower(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::optional<InboundMessage> MessageEnvelope::Cut(std::string_view frame) {
    while (!frame.empty() && (frame.back() == '\n' || frame.back() == '\r')) frame.remove_suffix(1);
    // Tested after trimming, so "\r\n" alone gives nullopt, while "#" gives a message with both
    // parts empty.
    if (frame.empty())
        return std::nullopt;

    InboundMessage message;
    const std::size_t cut = frame.find(kSeparator);
    const std::string_view name = frame.substr(0, cut);
    message.protocolName.reserve(name.size());
    for (const char c : name) message.protocolName.push_back(AsciiLower(c));
    // Without this test npos + 1 would wrap to 0 and copy the whole frame into the body.
    if (cut != std::string_view::npos)
        message.body.assign(frame.substr(cut + 1));
    return message;
}

std::string MessageEnvelope::Compose(std::string_view protocolName, std::string_view body) {
    std::string frame;
    frame.reserve(protocolName.size() + 1 + body.size());
    frame.append(protocolName);
    frame.push_back(kSeparator);
    frame.append(body);
    return frame;
}

}  // namespace Korvell::Session
