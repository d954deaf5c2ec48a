#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace Korvell::Games::Carrom {

// The kind of a piece on the board. Its name ("White", "Black", "Red") is its text on
// the wire (a coin record's `color`).
enum class CoinType : std::int32_t {
    White = 0,
    Black = 1,
    Red = 2,  // the queen
    Striker = 3,
};

BOOST_DESCRIBE_ENUM(CoinType, White, Black, Red, Striker)

std::string_view CoinTypeName(CoinType type);
// The type whose name is exactly `text` (case-sensitive), or nothing.
std::optional<CoinType> ParseCoinType(std::string_view text);

}  // namespace Korvell::Games::Carrom
