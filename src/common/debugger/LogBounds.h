#pragma once

#include <cstddef>
#include <string>

namespace Korvell::Common::Debugger {

// Keeps log lines bounded whatever a caller hands to the logger (a 1 MB player name in
// a launch record, a server frame, a REST body).
//
// Cut applies two bounds, in this order:
//   1. every double-quoted value (a JSON string; escaped JSON inside it stays part of it)
//      longer than kMaxValueBytes keeps its first kMaxValueBytes bytes, then the marker,
//      then its closing quote, so the rest of the line stays readable;
//   2. a text still longer than kMaxLineBytes keeps its first kMaxLineBytes bytes, then
//      the marker.
// The marker is "…[cut N bytes]", N being the bytes left out at that place. A cut never
// splits a UTF-8 sequence or leaves a lone escaping backslash before the marker. Lines
// within both bounds come back unchanged. Only removes bytes, so masking done before it
// (LogMasking) stays intact. Never throws beyond allocation failure.
class LogBounds {
  public:
    static constexpr std::size_t kMaxValueBytes = 1024;
    static constexpr std::size_t kMaxLineBytes = 16 * 1024;

    // Takes the text by value so that a line within the bounds (nearly every line) is
    // handed back without a copy.
    static std::string Cut(std::string text);
    // "…[cut N bytes]"
    static std::string Marker(std::size_t cutBytes);
};

}  // namespace Korvell::Common::Debugger
