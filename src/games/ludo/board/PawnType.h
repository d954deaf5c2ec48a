#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Korvell::Games::Ludo {

// Colour of a Ludo player and its pawns. The numeric values are the wire and
// array order: arrays indexed by colour are always blue, red, green, yellow.
enum class PawnType : int { blue = 0, red = 1, green = 2, yellow = 3, none = 4 };

inline constexpr std::size_t kPawnTypeCount = 4;  // playable colours (none excluded)

// Parses a colour as it travels on the wire: the enumerator name in lower
// case. Letter case must match; any other text (including "Blue") is none.
constexpr PawnType ParsePawnType(std::string_view text) noexcept {
    if (text == "blue")
        return PawnType::blue;
    if (text == "red")
        return PawnType::red;
    if (text == "green")
        return PawnType::green;
    if (text == "yellow")
        return PawnType::yellow;
    return PawnType::none;
}

// Wire name of a colour ("blue", "red", "green", "yellow", "none"). Values
// outside the enumeration give "none".
constexpr std::string_view PawnTypeName(PawnType type) noexcept {
    switch (type) {
        case PawnType::blue:
            return "blue";
        case PawnType::red:
            return "red";
        case PawnType::green:
            return "green";
        case PawnType::yellow:
            return "yellow";
        default:
            return "none";
    }
}

// True for the four playable colours.
constexpr bool IsPlayable(PawnType type) noexcept {
    const int v = static_cast<int>(type);
    return v >= 0 && v < static_cast<int>(kPawnTypeCount);
}

// Array index of a playable colour; callers check IsPlayable first.
constexpr std::size_t ColourIndex(PawnType type) noexcept {
    return static_cast<std::size_t>(type);
}

// Colour for a number (e.g. a table's playerIndex); out-of-range numbers give none.
constexpr PawnType PawnTypeFromIndex(int index) noexcept {
    return (index >= 0 && index < static_cast<int>(kPawnTypeCount)) ? static_cast<PawnType>(index)
                                                                    : PawnType::none;
}

}  // namespace Korvell::Games::Ludo
