#include "common/debugger/LogMasking.h"

#include <array>
#include <cstddef>

namespace Korvell::Common::Debugger {
namespace {

constexpr std::array<std::string_view, 3> kKeys{"auth_token", "authtoken", "auth-token"};

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsIdentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Length of the key starting at `pos` (case-insensitive), 0 when none starts there.
std::size_t KeyAt(std::string_view text, std::size_t pos) {
    for (std::string_view key : kKeys) {
        if (text.size() - pos < key.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i) {
            same = Lower(text[pos + i]) == key[i];
        }
        if (same) {
            return key.size();
        }
    }
    return 0;
}

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsSpace(text[pos])) {
        ++pos;
    }
    return pos;
}

// Counts backslashes from `pos`; returns the index after them.
std::size_t SkipBackslashes(std::string_view text, std::size_t pos, std::size_t& count) {
    count = 0;
    while (pos < text.size() && text[pos] == '\\') {
        ++pos;
        ++count;
    }
    return pos;
}

// End (index of the closing quote, or of the backslashes that escape it at deeper levels) of a string value
// whose opening quote was preceded by `level` backslashes; text.size() when unterminated.
// At level 0 a quote closes when an even run of backslashes precedes it; at deeper levels
// (escaped JSON inside JSON) when exactly `level` backslashes precede it. Anything unclear
// runs on, which only masks more.
std::size_t StringEnd(std::string_view text, std::size_t pos, std::size_t level) {
    std::size_t run = 0;
    for (std::size_t i = pos; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const bool closes = level == 0 ? (run % 2 == 0) : (run == level);
            if (closes) {
                return i - level;
            }
        }
        run = c == '\\' ? run + 1 : 0;
    }
    return text.size();
}

// End of a value in single quotes (e.g. a printed dictionary): the next quote that no
// backslash escapes, or text.size().
std::size_t SingleQuotedEnd(std::string_view text, std::size_t pos) {
    std::size_t run = 0;
    for (std::size_t i = pos; i < text.size(); ++i) {
        if (text[i] == '\'' && run % 2 == 0) {
            return i;
        }
        run = text[i] == '\\' ? run + 1 : 0;
    }
    return text.size();
}

// End of an object or array value starting at `pos` (on the bracket): the index after the
// matching bracket, or text.size(). Quotes are tracked so brackets inside texts do not count.
std::size_t CompositeEnd(std::string_view text, std::size_t pos) {
    int depth = 0;
    bool inString = false;
    std::size_t run = 0;
    for (std::size_t i = pos; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Any quote not escaped relative to the surrounding level toggles; good enough
            // since an error only widens the mask.
            if (run % 2 == 0 || !inString) {
                inString = !inString;
            }
        } else if (!inString) {
            if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0) {
                    return i + 1;
                }
            }
        }
        run = c == '\\' ? run + 1 : 0;
    }
    return text.size();
}

// End of a bare value (number, literal, plain-text form value).
std::size_t BareEnd(std::string_view text, std::size_t pos) {
    std::size_t i = pos;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ',' || c == '&' || c == ';' || c == '}' || c == ']' || c == '"' || c == '\\' || c == '\'' ||
            IsSpace(c)) {
            break;
        }
        ++i;
    }
    return i;
}

}  // namespace

std::string LogMasking::MaskAuthToken(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;  // text[0, copied) is already in `out`
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t keyLen = KeyAt(text, pos);
        if (keyLen == 0 || (pos > 0 && IsIdentChar(text[pos - 1]) && text[pos - 1] != '_')) {
            ++pos;
            continue;
        }
        std::size_t i = pos + keyLen;
        if (i < text.size() && IsIdentChar(text[i])) {  // e.g. auth_token_expiry
            pos = i;
            continue;
        }
        // Closing quote of the key, plain, escaped or single.
        std::size_t slashes = 0;
        std::size_t afterSlashes = SkipBackslashes(text, i, slashes);
        if (afterSlashes < text.size() && (text[afterSlashes] == '"' || text[afterSlashes] == '\'')) {
            i = afterSlashes + 1;
        } else if (slashes != 0) {
            pos = i;
            continue;
        }
        i = SkipSpaces(text, i);
        if (i >= text.size()) {
            break;
        }
        if (text[i] != ':' && text[i] != '=') {
            pos = i;
            continue;
        }
        i = SkipSpaces(text, i + 1);

        std::size_t valueStart = i;
        std::size_t valueEnd = i;
        std::size_t level = 0;
        const std::size_t afterOpen = SkipBackslashes(text, i, level);
        if (afterOpen < text.size() && text[afterOpen] == '"') {
            valueStart = afterOpen + 1;
            valueEnd = StringEnd(text, valueStart, level);
        } else if (level == 0 && i < text.size() && text[i] == '\'') {
            valueStart = i + 1;
            valueEnd = SingleQuotedEnd(text, valueStart);
        } else if (level != 0) {
            // Backslashes not followed by a quote: unknown shape, mask the bare run.
            valueEnd = BareEnd(text, afterOpen);
        } else if (i < text.size() && (text[i] == '{' || text[i] == '[')) {
            valueEnd = CompositeEnd(text, i);
        } else {
            valueEnd = BareEnd(text, i);
        }
        out.append(text.substr(copied, valueStart - copied));
        out.append(kMask);
        copied = valueEnd;
        pos = valueEnd > pos ? valueEnd : pos + 1;
    }
    if (copied < text.size()) {
        out.append(text.substr(copied));
    }
    return out;
}

}  // namespace Korvell::Common::Debugger
