#pragma once

#include <optional>
#include <string_view>

#include "networking/websockets/HttpCookie.h"

namespace Korvell::Networking::Websockets {

// Reads the cookie of one Set-Cookie header value ("NAME=VALUE; Path=/; ..."): the
// name and value before the first ";", trimmed, a quoted value unquoted. Attributes
// are ignored. Nothing for a value without "=" or with an empty name. Never throws.
class SetCookieParser {
  public:
    static std::optional<HttpCookie> Parse(std::string_view headerValue);
    // True when the text can go into a Cookie header (no control characters, ";" or
    // whitespace in a name; none of ";", "\r", "\n" or other controls in a value).
    static bool IsValidName(std::string_view name);
    static bool IsValidValue(std::string_view value);
};

}  // namespace Korvell::Networking::Websockets
