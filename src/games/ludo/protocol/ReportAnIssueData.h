#pragma once

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace Korvell::Games::Ludo {

// Body of the issue report (sent without a protocol name). Keys are the
// report service's own.
struct ReportAnIssueData {
    std::vector<std::string> reported_fraud_players;  // names of reported players; empty when none
    std::string game_name;
    std::string comments;     // "No Comment" when the player wrote none
    std::string date_posted;  // local date and time as text
    std::string user_id;      // this player's name
    std::string issue_type;   // label of the chosen issue
    std::string channel;
    std::string game_type;
    std::string game_id;
};

BOOST_DESCRIBE_STRUCT(ReportAnIssueData, (),
                      (reported_fraud_players, game_name, comments, date_posted, user_id, issue_type, channel,
                       game_type, game_id))

}  // namespace Korvell::Games::Ludo
