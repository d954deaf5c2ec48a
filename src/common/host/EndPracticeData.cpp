/*
 * Turns a practice table into a completion record and writes it as JSON, with the game type
 * supplied by the caller because games differ in it.
 */
#include "common/host/EndPracticeData.h"

#include "common/json/JsonRecord.h"
#include "common/launch/BaseTable.h"

namespace Korvell::Common {

EndPracticeData EndPracticeData::FromTable(const BaseTable& table, std::string_view gameType) {
    EndPracticeData record;
    record.data.appId = table.gameDefinition.appID;
    // Set unconditionally, so build this record only once practice is over.
    record.data.isPracticeCompleted = true;
    record.data.poolId = table.gameDefinition.poolID;
    record.data.game_name = table.gameDefinition.gameName;
    record.data.game_type = std::string(gameType);
    return record;
}

std::string EndPracticeData::GetData() const {
    return Json::Write(*this);
}

}  // namespace Korvell::Common
