/*
 * Answers who the local player is and writes the table as text for the log.
 */
#include "games/carrom/session/Table.h"

#include "common/debugger/LogMasking.h"
#include "common/extensions/StringExtensions.h"
#include "common/json/JsonRecord.h"

namespace Korvell::Games::Carrom {

bool Table::IsSelf(const std::string& name) const {
    return Common::StringExtensions::IsEqualsIgnoreCase(name, gamePlayer.playerName);
}

void Table::AssignCoinFrom(const std::string& whitePlayer) {
    // Any name other than the local player's, an empty one included, gives Black.
    gamePlayer.assignedCoinType = IsSelf(whitePlayer) ? CoinType::White : CoinType::Black;
}

std::string Table::ToString() const {
    // Masking comes before indenting, so the token is already hidden in the text that is laid out.
    return IndentJson(Common::Debugger::LogMasking::MaskAuthToken(Common::Json::Write(*this)));
}

}  // namespace Korvell::Games::Carrom
