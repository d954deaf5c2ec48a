#pragma once

#include <string_view>

namespace Korvell::Games::Ludo {

// Paths of Ludo's REST calls, appended directly to a base address that ends with its
// own separator: check-in and reconnection to the build configuration's apiURL, the
// issue report to its reportIssueURL.
struct APIEndPoints {
    static constexpr std::string_view checkIn = "checkGame";
    static constexpr std::string_view reconnection = "reconnection";
    static constexpr std::string_view handHistoryIssue = "handHistoryIssue";
};

}  // namespace Korvell::Games::Ludo
