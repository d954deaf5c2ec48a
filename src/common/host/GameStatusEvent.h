#pragma once

#include "common/host/GameStatusEventData.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace Korvell::Common {

struct BaseTable;

// A status event for the host: {"type":"GameStatusEvent","data":{...}}, with the
// properties record of the game that sends it. Built from the running table; with no
// table nothing is built (an error naming `Properties::kEventClass` is logged) and
// GetData() is empty, which the host channel refuses to send.
//
// The members are defined in GameStatusEventOf.h; the file that owns a properties record
// instantiates the event for it there (`template class StatusEventOf<...>;`), so users
// of the event do not compile the JSON writer.
template <typename Properties>
class StatusEventOf {
  public:
    StatusEventOf() = default;
    StatusEventOf(const BaseTable* table, std::string_view eventName, std::string_view message = {});

    std::string type = "GameStatusEvent";
    StatusEventDataOf<Properties> data;

    bool IsBuilt() const { return built_; }
    std::string GetData() const;

    BOOST_DESCRIBE_CLASS(StatusEventOf, (), (type, data), (), ())

  private:
    bool built_ = false;
};

// The common status event (Carrom and Pool send only this one).
using GameStatusEvent = StatusEventOf<GameStatusEventProperties>;
extern template class StatusEventOf<GameStatusEventProperties>;

}  // namespace Korvell::Common
