#include "common/debugger/LogBounds.h"

#include <string_view>

namespace Korvell::Common::Debugger {
namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How many of text's first `limit` bytes to keep: no partial UTF-8 sequence at the end
// (a lead byte is dropped with its continuation bytes), and no odd run of backslashes
// (it would escape the marker's first byte).
std::size_t KeepLength(std::string_view text, std::size_t limit) {
    std::size_t keep = limit;
    if (keep < text.size()) {
        while (keep > 0 && IsContinuationByte(text[keep])) {
            --keep;
        }
    }
    std::size_t run = 0;
    while (run < keep && text[keep - 1 - run] == '\\') {
        ++run;
    }
    return run % 2 == 1 ? keep - 1 : keep;
}

// Index of the quote closing the string whose content starts at `pos` (a quote after
// an even run of backslashes), or text.size() when the string is not closed.
std::size_t StringEnd(std::string_view text, std::size_t pos) {
    std::size_t run = 0;
    for (std::size_t i = pos; i < text.size(); ++i) {
        if (text[i] == '"' && run % 2 == 0) {
            return i;
        }
        run = text[i] == '\\' ? run + 1 : 0;
    }
    return text.size();
}

// Appends `value` (a string's content), cut to kMaxValueBytes with the marker.
void AppendValue(std::string& out, std::string_view value) {
    if (value.size() <= LogBounds::kMaxValueBytes) {
        out.append(value);
        return;
    }
    const std::size_t keep = KeepLength(value, LogBounds::kMaxValueBytes);
    out.append(value.substr(0, keep)).append(LogBounds::Marker(value.size() - keep));
}

}  // namespace

std::string LogBounds::Marker(std::size_t cutBytes) {
    return "\xE2\x80\xA6[cut " + std::to_string(cutBytes) + " bytes]";
}

std::string LogBounds::Cut(std::string line) {
    if (line.size() <= kMaxValueBytes) {
        return line;  // nothing in it can be over either bound
    }
    const std::string_view text = line;
    std::string out;
    out.reserve(text.size() < kMaxLineBytes ? text.size() : kMaxLineBytes + 64);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t quote = text.find('"', pos);
        if (quote == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, quote + 1 - pos));
        const std::size_t end = StringEnd(text, quote + 1);
        AppendValue(out, text.substr(quote + 1, end - quote - 1));
        if (end == text.size()) {
            break;
        }
        out.push_back('"');
        pos = end + 1;
    }
    if (out.size() <= kMaxLineBytes) {
        return out;
    }
    const std::size_t keep = KeepLength(out, kMaxLineBytes);
    const std::size_t dropped = out.size() - keep;
    out.resize(keep);
    out.append(Marker(dropped));
    return out;
}

}  // namespace Korvell::Common::Debugger
