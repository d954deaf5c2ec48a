#pragma once

#include "common/host/GameStatusEventData.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace Korvell::Common {

struct BaseTable;

// The close request: {"type":"closeClient","data":<status event data>} whose
// `event_name` is "CLOSE_CLIENT" and whose `message` property is the reason.
// With no table nothing is built and GetData() is empty.
class CloseClientEventData {
  public:
    CloseClientEventData() = default;
    CloseClientEventData(const BaseTable* table, std::string_view reason);

    std::string type = "closeClient";
    GameStatusEventData data;

    bool IsBuilt() const { return built_; }
    std::string GetData() const;

  private:
    bool built_ = false;
};

BOOST_DESCRIBE_STRUCT(CloseClientEventData, (), (type, data))

}  // namespace Korvell::Common
