#pragma once

#include <string_view>

namespace Korvell::Common {

// The reasons a close request carries in its `message` property.
struct CloseClientReasons {
    static constexpr std::string_view LeaveTable = "Leave Table";
    static constexpr std::string_view SeatCancel = "Opponent did not enter";
    static constexpr std::string_view Fraud = "Fraud Detected";
    static constexpr std::string_view Refailed = "Refailed";
    // Check-in failures append " - No active env config", " - couldn't connect to server",
    // or are written as "{0} - invalid status {1}" with the answer's status.
    static constexpr std::string_view CheckInApiFailed = "CheckIn Failed";
    static constexpr std::string_view Disqualified = "Disqualified";
};

}  // namespace Korvell::Common
