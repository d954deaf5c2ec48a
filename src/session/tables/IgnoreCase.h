#pragma once

#include <string>
#include <string_view>

namespace Korvell::Session {

// Ordinal, case-ignoring comparison of protocol names, player names and service keys
// (ASCII letters only; other bytes compare as they are).
class IgnoreCase {
  public:
    static bool Equals(std::string_view a, std::string_view b) noexcept;
    static std::string Lower(std::string_view text);
};

}  // namespace Korvell::Session
