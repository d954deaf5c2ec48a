#include "games/ludo/launcher/Table.h"

#include "common/debugger/LogMasking.h"
#include "common/json/JsonRecord.h"

#include <cctype>

namespace Korvell::Games::Ludo {

bool Table::isSelfActivePlayer() const {
    const std::string& self = gamePlayer.playerName;
    if (self.size() != activePlayer.size()) {
        return false;
    }
    for (std::size_t i = 0; i < self.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(self[i])) !=
            std::tolower(static_cast<unsigned char>(activePlayer[i]))) {
            return false;
        }
    }
    return true;
}

std::string Table::ToString() const {
    return IndentJson(Common::Debugger::LogMasking::MaskAuthToken(Common::Json::Write(*this)));
}

}  // namespace Korvell::Games::Ludo
