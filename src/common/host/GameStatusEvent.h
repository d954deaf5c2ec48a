#pragma once

#include "common/host/GameStatusEventData.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace Korvell::Common {

struct BaseTable;

// A status event for the host: {"type":"GameStatusEvent","data":{...}}.
// Built from the running table; with no table nothing is built (an error is logged)
// and GetData() is empty, which the host channel refuses to send.
class GameStatusEvent {
  public:
    GameStatusEvent() = default;
    GameStatusEvent(const BaseTable* table, std::string_view eventName, std::string_view message = {});

    std::string type = "GameStatusEvent";
    GameStatusEventData data;

    bool IsBuilt() const { return built_; }
    std::string GetData() const;

  private:
    bool built_ = false;
};

BOOST_DESCRIBE_STRUCT(GameStatusEvent, (), (type, data))

}  // namespace Korvell::Common
