/*
 * Turns one Set-Cookie header value into a name and a value: Parse cuts out the pair, trims and
 * unquotes it, then runs both validity checks, and either one failing gives no cookie.
 */
#include "networking/websockets/SetCookieParser.h"

#include <algorithm>

namespace Korvell::Networking::Websockets {

namespace {

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsControl(char c) {
    // The cast matters where char is signed: byte 0xE9 would be negative there and count as below
    // 0x20.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

}  // namespace

std::optional<HttpCookie> SetCookieParser::Parse(std::string_view headerValue) {
    const auto pair = headerValue.substr(0, headerValue.find(';'));
    // The first "=" splits, so "t=a=b; Path=/" gives name "t" and value "a=b".
    const auto equals = pair.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    const auto name = Trim(pair.substr(0, equals));
    auto value = Trim(pair.substr(equals + 1));
    // The size check keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (!IsValidName(name) || !IsValidValue(value)) {
        return std::nullopt;
    }
    return HttpCookie{std::string(name), std::string(value)};
}

bool SetCookieParser::IsValidName(std::string_view name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return IsControl(c) || c == ' ' || c == ';' || c == '=' || c == ',';
    });
}

bool SetCookieParser::IsValidValue(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) { return IsControl(c) || c == ';'; });
}

}  // namespace Korvell::Networking::Websockets
