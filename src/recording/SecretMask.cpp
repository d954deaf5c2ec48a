#include "recording/SecretMask.h"

#include "common/debugger/LogMasking.h"

#include <algorithm>
#include <cctype>

namespace Korvell::Recording {
namespace {

bool NamesCookie(std::string_view key) {
    constexpr std::string_view kCookie = "cookie";
    if (key.size() < kCookie.size()) {
        return false;
    }
    for (std::size_t i = 0; i + kCookie.size() <= key.size(); ++i) {
        bool same = true;
        for (std::size_t j = 0; j < kCookie.size() && same; ++j) {
            same = std::tolower(static_cast<unsigned char>(key[i + j])) == kCookie[j];
        }
        if (same) {
            return true;
        }
    }
    return false;
}

// auth_token, authToken, auth-token in any letter case (the keys LogMasking masks).
bool NamesAuthToken(std::string_view key) {
    std::string bare;
    for (const char c : key) {
        if (c != '_' && c != '-') {
            bare += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return bare == "authtoken";
}

bool IsKeyChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
}

// Every value of a key naming a cookie becomes "***": a byte scan, so it works the same
// on JSON, on JSON escaped inside a JSON string, on text that is not valid JSON (a cut
// frame, bytes that are not UTF-8) and on `key: value` forms, and errs on masking too
// much. A value that is not a string becomes the string "***", in the quotes its key
// was written with, so JSON stays JSON. Empty values stay empty.
std::string MaskCookieValues(std::string_view text) {
    std::string out;
    std::size_t copied = 0;
    std::size_t at = 0;
    while (true) {
        std::size_t found = std::string_view::npos;
        for (std::size_t i = at; i + 6 <= text.size(); ++i) {
            if (NamesCookie(text.substr(i, 6))) {
                found = i;
                break;
            }
        }
        if (found == std::string_view::npos) {
            break;
        }
        std::size_t j = found + 6;
        while (j < text.size() && IsKeyChar(text[j])) {
            ++j;
        }
        at = j;
        std::size_t k = j;
        while (k < text.size() && (text[k] == '"' || text[k] == '\\' || text[k] == '\'')) {
            ++k;
        }
        const std::string_view keyQuote = text.substr(j, k - j);
        while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) {
            ++k;
        }
        if (k >= text.size() || text[k] != ':') {
            continue;  // a name, not a key (the "awsAlbCookie#" frame)
        }
        ++k;
        while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) {
            ++k;
        }
        // The value's opening quote: backslashes (escaped JSON) and one quote.
        std::size_t q = k;
        while (q < text.size() && text[q] == '\\') {
            ++q;
        }
        const bool quoted = q < text.size() && (text[q] == '"' || text[q] == '\'');
        q = quoted ? q + 1 : k;
        std::size_t e = q;
        if (quoted) {
            while (e < text.size() && text[e] != '"' && text[e] != '\\' && text[e] != '\'') {
                ++e;
            }
        } else {
            while (e < text.size() && std::string_view(",}] \t\r\n&;").find(text[e]) == std::string_view::npos) {
                ++e;
            }
        }
        const std::string_view value = text.substr(q, e - q);
        if (value.empty() || (quoted && value == SecretMask::kMask) || (!quoted && value == "null")) {
            at = e;
            continue;
        }
        out.append(text.substr(copied, q - copied));
        if (quoted) {
            out.append(SecretMask::kMask);
        } else {
            out.append(keyQuote).append(SecretMask::kMask).append(keyQuote);
        }
        copied = e;
        at = e;
    }
    if (copied == 0) {
        return std::string(text);
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace

std::string SecretMask::Text(std::string_view text) {
    std::string masked = Common::Debugger::LogMasking::MaskAuthToken(text);
    // A frame that names a cookie and carries it bare: "awsAlbCookie#node-7".
    if (const auto hash = masked.find('#'); hash != std::string::npos) {
        const std::string_view name = std::string_view(masked).substr(0, hash);
        const std::string_view body = std::string_view(masked).substr(hash + 1);
        const auto first = body.find_first_not_of(" \t\r\n");
        const bool json = first != std::string_view::npos && (body[first] == '{' || body[first] == '[');
        const bool frameName = !name.empty() && std::all_of(name.begin(), name.end(), IsKeyChar);
        if (frameName && NamesCookie(name) && !body.empty() && !json && body != kMask) {
            masked = std::string(name) + "#" + std::string(kMask);
        }
    }
    return MaskCookieValues(masked);
}

std::string SecretMask::Field(std::string_view key, std::string_view value) {
    if (key == "cookies") {
        return CookieList(value);
    }
    if (!value.empty() && (NamesCookie(key) || NamesAuthToken(key))) {
        return std::string(kMask);
    }
    return Text(value);
}

std::string SecretMask::CookieList(std::string_view cookies) {
    std::string out;
    std::size_t start = 0;
    while (start <= cookies.size()) {
        const auto end = std::min(cookies.find(';', start), cookies.size());
        std::string_view part = cookies.substr(start, end - start);
        if (!out.empty() || start > 0) {
            out += ';';
        }
        const auto equals = part.find('=');
        if (equals == std::string_view::npos || equals + 1 == part.size()) {
            out += part;
        } else {
            out += part.substr(0, equals + 1);
            out += kMask;
        }
        if (end == cookies.size()) {
            break;
        }
        start = end + 1;
    }
    return Common::Debugger::LogMasking::MaskAuthToken(out);
}

}  // namespace Korvell::Recording
