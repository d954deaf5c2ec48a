#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "networking/websockets/Handler.h"

namespace Korvell::Networking::Websockets {

// The process-wide table of message handlers by lower-case protocol name. The game
// that registers last owns it. Any thread.
class ApplicationContext {
  public:
    // Empties the table, then adds every entry under its lower-cased name.
    static void CreateHandlers(const std::map<std::string, std::shared_ptr<Handler>>& handlersDictionary);
    // The handler registered under exactly `key`, or null.
    static std::shared_ptr<Handler> GetHandler(std::string_view key);
};

}  // namespace Korvell::Networking::Websockets
