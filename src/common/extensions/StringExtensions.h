#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Korvell::Common {

// Text helpers used for protocol names, player names, service keys and settings.
class StringExtensions {
  public:
    // Ordinal comparison ignoring the case of ASCII letters; other bytes must be equal.
    static bool IsEqualsIgnoreCase(std::string_view str, std::string_view str1);

    // Forms where a text may be absent: two absent texts are equal, an absent and a present
    // one (even empty) are not.
    static bool IsEqualsIgnoreCase(const std::string* str, const std::string* str1);

    // The text with its ASCII letters in lower case (protocol names, service keys).
    static std::string ToLowerAscii(std::string_view text);

    template <class = void>
    static bool IsEqualsIgnoreCase(const std::optional<std::string>& str,
                                   const std::optional<std::string>& str1) {
        return IsEqualsIgnoreCase(str ? &*str : nullptr, str1 ? &*str1 : nullptr);
    }
};

}  // namespace Korvell::Common
