#pragma once

#include "common/host/PracticeData.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace Korvell::Common {

struct BaseTable;

// The practice completion for the host: {"type":"practiceCompleted","data":{...}}.
struct EndPracticeData {
    std::string type = "practiceCompleted";
    PracticeData data;

    // From the practice table; `gameType` is "" for Ludo and gameTypePlatform for Pool.
    static EndPracticeData FromTable(const BaseTable& table, std::string_view gameType);

    std::string GetData() const;
};

BOOST_DESCRIBE_STRUCT(EndPracticeData, (), (type, data))

}  // namespace Korvell::Common
