#pragma once

#include "common/host/EndGameData.h"

#include <boost/describe/class.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace Korvell::Common {

struct BaseTable;

// The match result for the host: {"type":"result","data":{...}}.
struct EndGameResultForParentApp {
    std::string type = "result";
    EndGameData data;

    // Fills the fields every game shares from the table: the amounts as shortest
    // decimal text (`runnerupAmount` only when `withRunnerUp`), ids, names, type,
    // variant, app id and player count; `win_reason` is the server's cause.
    // `users` is left empty: each game fills it (see IsUserNotEntered).
    static EndGameResultForParentApp FromTable(const BaseTable& table, std::string_view winReason,
                                               std::string_view orientation, bool withRunnerUp);

    // True when the server's cause says a player never entered ("USER_NOT_ENTERED",
    // any letter case): the users array then holds `count` empty entries.
    static bool IsUserNotEntered(std::string_view cause);

    std::string GetData() const;
};

BOOST_DESCRIBE_STRUCT(EndGameResultForParentApp, (), (type, data))

}  // namespace Korvell::Common
