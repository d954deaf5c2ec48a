#pragma once

#include <string_view>

namespace Korvell::Networking::Websockets {

// Options of IOHandler::WritableInfo (matched after lower-casing).
class WritableStatus {
  public:
    static constexpr std::string_view Set = "set";
    static constexpr std::string_view Get = "get";
};

}  // namespace Korvell::Networking::Websockets
