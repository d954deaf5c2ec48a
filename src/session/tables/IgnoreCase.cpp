/*
 * Gives the session code one entry point for case-ignoring work, forwarding both operations to the
 * shared string helpers.
 */
#include "session/tables/IgnoreCase.h"

#include "common/extensions/StringExtensions.h"

namespace Korvell::Session {

bool IgnoreCase::Equals(std::string_view a, std::string_view b) noexcept {
    return Common::StringExtensions::IsEqualsIgnoreCase(a, b);
}

std::string IgnoreCase::Lower(std::string_view text) {
    return Common::StringExtensions::ToLowerAscii(text);
}

}  // namespace Korvell::Session
