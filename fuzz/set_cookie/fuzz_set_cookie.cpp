// Set-Cookie values come from the game server's upgrade answer: any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "networking/websockets/SetCookieParser.h"

using Korvell::Networking::Websockets::SetCookieParser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view header(reinterpret_cast<const char*>(data), size);
    if (auto cookie = SetCookieParser::Parse(header)) {
        // What is reported must be safe to present again in a Cookie header.
        if (!SetCookieParser::IsValidName(cookie->name) || !SetCookieParser::IsValidValue(cookie->value) ||
            cookie->name.size() + cookie->value.size() > size) {
            std::abort();
        }
    }
    return 0;
}
