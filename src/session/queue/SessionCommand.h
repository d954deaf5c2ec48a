#pragma once

#include <optional>
#include <string>

#include "common/json/JsonRecord.h"
#include "networking/websockets/Command.h"

namespace Korvell::Session {

// One received server message on its way through handler, service and queue: the
// body (`data`), the lower-case protocol name and where it belongs. Each game derives
// its own GameCommand from it. Built on the main thread (or a heartbeat thread for the
// network strength) and then only read, except `queueId`, which the queue writes, and
// `isInBackGround`, which the "rf" handler clears before queuing.
class SessionCommand : public Networking::Websockets::Command {
  public:
    std::string tableID;          // the table's name, also the channel's name
    std::string serviceType;      // the table's gameType: the service key
    bool isSleepNeed = false;     // carried for the wire's sake; not used
    bool isInBackGround = false;  // the app was in the background when the frame arrived
    bool isRealTable = false;
    std::string protocolName;  // lower case
    std::string queueId;       // the queue epoch the command belongs to

    // Reads the body into a record of type T; nullopt (and `error` set) when the body
    // is not a JSON object of that shape.
    template <class T>
    std::optional<T> GetDataObj(std::string* error = nullptr) const {
        return Common::Json::Read<T>(data, error);
    }
};

}  // namespace Korvell::Session
