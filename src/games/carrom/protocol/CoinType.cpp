/*
 * Converts a CoinType to its wire text and back through the described enumerators, so both
 * directions share one name list.
 */
#include "games/carrom/protocol/CoinType.h"

#include "common/json/EnumText.h"

namespace Korvell::Games::Carrom {

std::string_view CoinTypeName(CoinType type) {
    return Common::Json::DescribedEnumText<CoinType>::ToText(type);
}

std::optional<CoinType> ParseCoinType(std::string_view text) {
    return Common::Json::DescribedEnumText<CoinType>::FromText(text);
}

}  // namespace Korvell::Games::Carrom
