#pragma once

#include "common/launch/DeviceInfo.h"
#include "common/launch/GameDefinition.h"
#include "common/launch/ParentAppInfo.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Korvell::Common::Configuration {
class GameConfig;
}

namespace Korvell::Common {

// The record of the match being played, filled from the launch record by the game's
// launcher. Each game's Table extends it. Main thread only.
struct BaseTable {
    BaseTable() = default;
    BaseTable(const BaseTable&) = default;
    BaseTable& operator=(const BaseTable&) = default;
    virtual ~BaseTable() = default;

    bool isRealTable = false;
    std::string tableName;
    std::string playerName;
    std::string userID;
    std::string playerType;
    GameDefinition gameDefinition;
    DeviceInfo deviceInfo;
    ParentAppInfo parentAppInfo;
    bool isPracticeTable = false;
    std::string nodeIp;
    bool isAppInBackground = false;

    // The stored per-game switches of the running game; set by the game's launcher.
    static std::shared_ptr<Configuration::GameConfig> config;

    // The record as indented JSON (log output; the auth token is masked).
    virtual std::string ToString() const;

  protected:
    // Re-indents compact JSON text (two spaces a level), keeping every token as written.
    static std::string IndentJson(std::string_view compact);
};

BOOST_DESCRIBE_STRUCT(BaseTable, (),
                      (isRealTable, tableName, playerName, userID, playerType, gameDefinition, deviceInfo,
                       parentAppInfo, isPracticeTable, nodeIp, isAppInBackground))

}  // namespace Korvell::Common
