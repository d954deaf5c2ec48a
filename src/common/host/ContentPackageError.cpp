/*
 * Builds the content-package error from either a running table or bare launch texts, then writes
 * it as JSON. FromTable only picks the three ids and names and hands over to FromLaunch, so both
 * routes fill the record in one place.
 */
#include "common/host/ContentPackageError.h"

#include "common/json/JsonRecord.h"
#include "common/launch/BaseTable.h"

namespace Korvell::Common {

ContentPackageError ContentPackageError::FromTable(const BaseTable& table, std::string_view message) {
    return FromLaunch(table.gameDefinition.appID, table.gameDefinition.poolID, table.gameDefinition.gameName,
                      message);
}

ContentPackageError ContentPackageError::FromLaunch(std::string_view appID, std::string_view poolID,
                                                    std::string_view gameName, std::string_view message) {
    ContentPackageError record;
    // The views are copied into owned strings, so the record may outlive the caller's buffers.
    record.data.appId = std::string(appID);
    record.data.poolId = std::string(poolID);
    record.data.game_name = std::string(gameName);
    record.data.message = std::string(message);
    return record;
}

std::string ContentPackageError::GetData() const {
    return Json::Write(*this);
}

}  // namespace Korvell::Common
