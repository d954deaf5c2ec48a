#pragma once

#include <string>
#include <vector>

namespace Korvell::Networking::Websockets {

// One name/value cookie, as presented on an upgrade request or set by its answer.
struct HttpCookie {
    std::string name;
    std::string value;

    bool operator==(const HttpCookie&) const = default;
};

using HttpCookies = std::vector<HttpCookie>;

}  // namespace Korvell::Networking::Websockets
