/*
 * Converts between a ball's wire text and its enum kind. Parsing ignores case, while writing gives
 * the fixed lower-case spelling, so "STRIPE" is read as Stripe and written back as "stripe".
 */
#include "games/pool/protocol/BallType.h"

#include <cctype>

namespace Korvell::Games::Pool {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, so a signed char must pass through
        // unsigned char first.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

BallType ParseBallType(std::string_view text) {
    if (EqualsIgnoreCase(text, "stripe")) {
        return BallType::Stripe;
    }
    if (EqualsIgnoreCase(text, "solid")) {
        return BallType::Solid;
    }
    if (EqualsIgnoreCase(text, "8ball")) {
        return BallType::Ball8;
    }
    if (EqualsIgnoreCase(text, "cue")) {
        return BallType::Cue;
    }
    // Unknown and empty text both end here, so the empty text written for None parses back to
    // None.
    return BallType::None;
}

std::string BallTypeText(BallType type) {
    switch (type) {
        case BallType::Solid:
            return "solid";
        case BallType::Stripe:
            return "stripe";
        case BallType::Ball8:
            return "8ball";
        case BallType::Cue:
            return "cue";
        default:
            return "";
    }
}

}  // namespace Korvell::Games::Pool
