/*
 * Compares the active player's name with the local player's, and writes the table as indented JSON
 * with the auth token masked before the indenting.
 */
#include "games/ludo/launcher/Table.h"

#include "common/debugger/LogMasking.h"
#include "common/extensions/StringExtensions.h"
#include "common/json/JsonRecord.h"

namespace Korvell::Games::Ludo {

bool Table::isSelfActivePlayer() const {
    return Common::StringExtensions::IsEqualsIgnoreCase(activePlayer, gamePlayer.playerName);
}

std::string Table::ToString() const {
    return IndentJson(Common::Debugger::LogMasking::MaskAuthToken(Common::Json::Write(*this)));
}

}  // namespace Korvell::Games::Ludo
