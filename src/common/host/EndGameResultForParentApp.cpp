/*
 * Copies the shared match facts out of the table's game definition into a result record and writes
 * that record as JSON. A game calls FromTable first, adds its own users, and calls GetData last,
 * because the text is produced from whatever the record holds at that moment.
 */
#include "common/host/EndGameResultForParentApp.h"
#include "common/extensions/StringExtensions.h"

#include "common/json/JsonRecord.h"
#include "common/json/NumberText.h"
#include "common/launch/BaseTable.h"

#include <cctype>

namespace Korvell::Common {

EndGameResultForParentApp EndGameResultForParentApp::FromTable(const BaseTable& table,
                                                               std::string_view winReason,
                                                               std::string_view orientation,
                                                               bool withRunnerUp) {
    const GameDefinition& def = table.gameDefinition;
    EndGameResultForParentApp record;
    EndGameData& d = record.data;
    d.winning_amount = Json::NumberText::FormatFloat(def.winAmount);
    // Without a runner-up the amount is left as empty text, which differs from a formatted zero.
    if (withRunnerUp) {
        d.runnerupAmount = Json::NumberText::FormatFloat(def.runnerupAmount);
    }
    d.bet_amount = Json::NumberText::FormatFloat(def.betAmount);
    d.game_id = def.gameId;
    d.poolID = def.poolID;
    d.win_reason = std::string(winReason);
    d.game_name = def.gameName;
    // The type comes from gameTypePlatform, while the variant below has its own field.
    d.game_type = def.gameTypePlatform;
    d.game_variant = def.gameVariant;
    d.result_orientation = std::string(orientation);
    d.appId = def.appID;
    d.players = def.players;
    return record;
}

bool EndGameResultForParentApp::IsUserNotEntered(std::string_view cause) {
    // The whole text must match apart from letter case: "user_not_entered" gives true, but the
    // same word with a trailing space gives false because the lengths differ.
    return StringExtensions::IsEqualsIgnoreCase(cause, "USER_NOT_ENTERED");
}

std::string EndGameResultForParentApp::GetData() const {
    return Json::Write(*this);
}

}  // namespace Korvell::Common
